#pragma once
// Receives what happens while a repeated advert is shown, one the SDK may offer after the
// first. It only logs: a repeated advert never grants a reward and its close changes nothing.
#include <memory>
#include <string>

#include "economy/AdsMainThreadQueue.h"
#include "economy/AdsSdk.h"

namespace KorrinMirthbay {

class RewardAgainAdInteractionListener : public AdsSdkRewardAdInteractionListener {
public:
  RewardAgainAdInteractionListener(std::shared_ptr<AdsMainThreadQueue> adapter, std::string slotId)
      : owner(std::move(adapter)), RewardSlotId(std::move(slotId)) {}

  void OnAdShow() override;
  void OnAdVideoBarClick() override;
  void OnAdClose() override {}
  void OnVideoComplete() override;
  void OnVideoSkip() override;
  void OnVideoError() override;
  void OnRewardVerify(bool rewardVerify, std::int32_t rewardAmount, const std::string& rewardName) override;

  std::shared_ptr<AdsMainThreadQueue> owner;
  std::string RewardSlotId;
};

}  // namespace KorrinMirthbay
