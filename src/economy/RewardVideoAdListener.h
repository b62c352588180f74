#pragma once
// Receives the outcome of one rewarded-video load for one slot. On a load it gives the advert
// its show, repeat-show and download receivers, then hands the advert to the adapter.
#include <memory>
#include <string>

#include "economy/AdsMainThreadQueue.h"
#include "economy/AdsSdk.h"

namespace KorrinMirthbay {

class RewardVideoAdListener : public AdsSdkRewardVideoAdListener {
public:
  // owner reaches the adapter on the main thread (the receivers of a load share it).
  RewardVideoAdListener(std::shared_ptr<AdsMainThreadQueue> adapter, std::string slotId, bool onMainThread)
      : owner(std::move(adapter)), RewardSlotId(std::move(slotId)), bCallbackOnMainThread(onMainThread) {}

  void OnError(std::int32_t code, const std::string& message) override;
  void OnRewardVideoAdLoad(std::shared_ptr<AdsSdkRewardVideoAd> ad) override;
  void OnRewardVideoCached() override;
  void OnRewardVideoCached(std::shared_ptr<AdsSdkRewardVideoAd> ad) override;
  void OnExpressRewardVideoAdLoad(std::shared_ptr<AdsSdkRewardVideoAd> ad) override;

  std::shared_ptr<AdsMainThreadQueue> owner;
  std::string RewardSlotId;
  bool bCallbackOnMainThread;
};

}  // namespace KorrinMirthbay
