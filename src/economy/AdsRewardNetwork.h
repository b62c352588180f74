#pragma once
// The network adapter: connects the advert manager to the rewarded-video SDK. It initialises
// the SDK with privacy-restricting settings, builds a load request per slot, keeps the loaded
// advert of each slot, shows it, and turns the SDK's notifications into the manager's four
// callbacks. Decisions about rewards and retries belong to the manager.
//
// The SDK may notify on any thread. Every receiver logs where it was called; what it forwards
// reaches the adapter, and so the manager, on the main thread only: through at once when it
// came on the main thread, otherwise on the next frame (AdsMainThreadQueue).
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "economy/ADS_Interface.h"
#include "economy/AdsMainThreadQueue.h"
#include "economy/AdsSdk.h"

namespace KorrinMirthbay {

class AdsRewardNetwork : public ADS_Interface {
public:
  static constexpr std::int32_t SPLASH_TIME_OUT = 3000;
  // Sent with every load request: the network's identifier of this player.
  static constexpr const char* kUserId = "mirthbay_player";

  explicit AdsRewardNetwork(std::shared_ptr<AdsSdk> sdk);
  ~AdsRewardNetwork() override;
  AdsRewardNetwork(const AdsRewardNetwork&) = delete;
  AdsRewardNetwork& operator=(const AdsRewardNetwork&) = delete;

  void Initialize(AdsManager* manager, SDKInitializeCallBack callback) override;
  void LoadRewardAd(const std::string& RewardSlotId, bool bCallbackOnMainThread) override;
  bool ShowRewardAd(const std::string& RewardSlotId) override;
  void DisposeAds() override;
  void DeliverPendingNotifications() override;

  // Called by the receivers, on the main thread.
  void OnInitialised(bool success, const std::string& message);
  void OnRewardVideoAdLoad(const std::string& slotId, std::shared_ptr<AdsSdkRewardVideoAd> ad);
  void OnRewardVideoAdLoadError(const std::string& slotId);
  void OnRewardVerify(const std::string& slotId, bool rewardVerify, std::int32_t rewardAmount,
                      const std::string& rewardName);
  void OnAdClose(const std::string& slotId);

  // True on the thread that made this adapter.
  bool OnMainThread() const { return queue->OnMainThread(); }

  // For tests: whether a slot has an entry, and whether it holds an advert.
  bool HasEntry(const std::string& slotId) const { return rewardAds.count(slotId) != 0; }
  bool HoldsAdvert(const std::string& slotId) const;
  std::size_t PendingNotifications() const { return queue->PendingCount(); }

  // The manager that hears the network's outcomes, the network's advert factory, the advert
  // loaded for each slot, and the network's request options.
  AdsManager* ads = nullptr;
  std::shared_ptr<AdsSdkAdNative> adNative;
  std::map<std::string, std::shared_ptr<AdsSdkRewardVideoAd>> rewardAds;
  bool splashClickByDownloadBar = false;
  bool showDownloadConfirmDialog = false;

private:
  std::shared_ptr<AdsSdkAdNative> GetAdNative();
  void Release(const std::string& slotId);

  std::shared_ptr<AdsSdk> sdk;
  std::shared_ptr<AdsMainThreadQueue> queue;
  // Hears the initialisation answer.
  SDKInitializeCallBack initialised;
};

}  // namespace KorrinMirthbay
