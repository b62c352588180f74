#pragma once
// What the advert manager needs of an advertising network: initialise it, load a slot, show a
// slot, release everything. The adapter answers through the manager's callbacks, always on the
// main thread.
#include <string>

#include "economy/AdsTypes.h"

namespace KorrinMirthbay {

class AdsManager;

class ADS_Interface {
public:
  virtual ~ADS_Interface() = default;

  // Starts initialising; calls callback exactly once, later, on the main thread, with the
  // outcome and a message.
  virtual void Initialize(AdsManager* manager, SDKInitializeCallBack callback) = 0;
  // Starts loading one advert; later calls the manager's OnRewardVideoAdLoad or
  // OnRewardVideoAdLoadError with the slot id.
  virtual void LoadRewardAd(const std::string& RewardSlotId, bool bCallbackOnMainThread) = 0;
  // Shows the slot's loaded advert and returns true, or returns false when it has none. After
  // true the manager hears OnRewardVerify when the reward is earned and OnAdClose at the close.
  virtual bool ShowRewardAd(const std::string& RewardSlotId) = 0;
  virtual void DisposeAds() = 0;
  // Hands the manager what the network reported from other threads since the last frame. The
  // manager calls it once per frame, on the main thread, before anything else.
  virtual void DeliverPendingNotifications() {}
};

}  // namespace KorrinMirthbay
