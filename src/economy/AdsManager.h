#pragma once
// The game's side of rewarded adverts. It initialises the advertising network through its
// adapter (with retries), keeps one slot per configured advert reward, loads the slots in the
// background and reloads them after use or failure, shows the slot that grants a requested
// reward type and grants the reward when the network reports it earned.
//
// One manager at a time: a newer one replaces the older, and its object survives scene loads.
// Everything here runs on the main thread; the adapter hands over what the network reports
// from other threads on the next frame.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "economy/ADS_Interface.h"
#include "economy/AdsTypes.h"
#include "economy/RewardADState.h"
#include "engine/scene/Component.h"

namespace KorrinMirthbay {

class AdsSdk;
class CoinsSystem;
class GameConfiguration;
class LivesSystem;

class AdsManager : public engine::Component {
public:
  static constexpr std::int32_t kInitAttempts = 5;
  static constexpr float kInitRetrySeconds = 2.0f;
  static constexpr float kLoadErrorRetrySeconds = 3.0f;
  static constexpr float kReloadAfterShowSeconds = 0.1f;

  // Wired when the object is built: the configuration that names the advert slots, the coin and
  // life systems that rewards pay into, and the adapter to the advert network.
  const GameConfiguration* gameConfig = nullptr;
  KorrinMirthbay::CoinsSystem* CoinsSystem = nullptr;
  const KorrinMirthbay::LivesSystem* LivesSystem = nullptr;
  std::unique_ptr<ADS_Interface> ads_proxy;
  // Slots in the order they were added.
  std::vector<std::pair<std::string, RewardADState>> allRewardAds;
  // The advertising SDK of this build, which the adapter talks to.
  std::shared_ptr<AdsSdk> Sdk;

  // The current manager, or null.
  static AdsManager* Instance() { return instance; }
  static bool IsInited() { return bInited; }
  static bool IsInitialising() { return is_init; }
  static std::int32_t InitAttemptsLeft() { return left_init_count; }
  // Puts the class-wide state back as at start; for tests that make several managers.
  static void ResetClassState();

  // For the popups: shows an advert that grants rewardType; callback (may be empty) hears the
  // outcome, or nothing when no slot grants that type or the advert is closed unrewarded.
  void ShowRewardAd(RewardType rewardType, ADShowCallBack callback);

  // For the adapter, on the main thread.
  void OnRewardVideoAdLoad(const std::string& slotId);
  void OnRewardVideoAdLoadError(const std::string& slotId);
  void OnRewardVerify(const std::string& slotId, bool rewardVerify, std::int32_t rewardAmount,
                      const std::string& rewardName);
  void OnAdClose(const std::string& slotId);

  // The slot's record, or null.
  const RewardADState* FindSlot(const std::string& slotId) const;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  const char* TypeName() const override { return "AdsManager"; }

private:
  std::unique_ptr<ADS_Interface> CreateAdProxy();
  void InitAd(bool force);
  static void callbackmethod(bool success, const std::string& message);
  void LoadAllRewardAd();
  void DisposeAds();
  void GrantReward(const RewardADState& slot);
  RewardADState* Slot(const std::string& slotId);

  static AdsManager* instance;
  static bool callbackOnMainThread;
  static bool bInited;
  static std::int32_t left_init_count;
  static bool is_init;
  static double init_time;
};

}  // namespace KorrinMirthbay
