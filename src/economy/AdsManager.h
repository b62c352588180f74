#pragma once
// The game's side of rewarded adverts. It initialises the advertising network through its
// adapter (with retries), keeps one slot per configured advert reward, loads the slots in the
// background and reloads them after use or failure, shows the slot that grants a requested
// reward type and grants the reward when the network reports it earned.
//
// One manager at a time: a newer one replaces the older, and its object survives scene loads.
// All its state is its own, so a replaced manager leaves nothing behind for the next one.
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
  // The network's receivers are asked to answer on the main thread.
  static constexpr bool kCallbackOnMainThread = true;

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

  // The manager of the running scenes, or null.
  static AdsManager* Instance();
  bool IsInited() const { return inited; }
  bool IsInitialising() const { return initialising; }
  std::int32_t InitAttemptsLeft() const { return initAttemptsLeft; }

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
  void OnInitialised(bool success, const std::string& message);
  void LoadAllRewardAd();
  void DisposeAds();
  void GrantReward(const RewardADState& slot);
  RewardADState* Slot(const std::string& slotId);

  bool inited = false;
  bool initialising = false;
  std::int32_t initAttemptsLeft = 0;
  // When the last attempt started, on the engine's clock.
  double initTime = 0.0;
};

}  // namespace KorrinMirthbay
