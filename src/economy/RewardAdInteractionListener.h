#pragma once
// Receives what happens while one slot's advert is shown: it passes the reward and the close
// on to the adapter and logs the rest.
#include <memory>
#include <string>

#include "economy/AdsMainThreadQueue.h"
#include "economy/AdsSdk.h"

namespace KorrinMirthbay {

class RewardAdInteractionListener : public AdsSdkRewardAdInteractionListener {
public:
  RewardAdInteractionListener(std::shared_ptr<AdsMainThreadQueue> adapter, std::string slotId)
      : owner(std::move(adapter)), RewardSlotId(std::move(slotId)) {}

  void OnAdShow() override;
  void OnAdVideoBarClick() override;
  void OnAdClose() override;
  void OnVideoComplete() override;
  void OnVideoSkip() override;
  void OnVideoError() override;
  void OnRewardVerify(bool rewardVerify, std::int32_t rewardAmount, const std::string& rewardName) override;

  std::shared_ptr<AdsMainThreadQueue> owner;
  std::string RewardSlotId;
};

}  // namespace KorrinMirthbay
