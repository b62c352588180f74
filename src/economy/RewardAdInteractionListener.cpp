/*
 * Logs each event of a shown advert with whether it arrived on the main thread. Only the close and
 * the reward check go further: they are handed through the shared queue object to the adapter,
 * tagged with this listener's slot.
 */
#include "economy/RewardAdInteractionListener.h"

#include "economy/AdsRewardNetwork.h"
#include "economy/AdsTypes.h"
#include "engine/platform/Log.h"

namespace KorrinMirthbay {

namespace {
std::string OnMain(bool onMain) { return std::string(" on main thread: ") + FlagText(onMain); }
}  // namespace

void RewardAdInteractionListener::OnAdShow() {
  engine::Log::Info("rewardVideoAd show " + OnMain(owner->OnMainThread()));
}

void RewardAdInteractionListener::OnAdVideoBarClick() {
  engine::Log::Info("rewardVideoAd bar click " + OnMain(owner->OnMainThread()));
}

void RewardAdInteractionListener::OnAdClose() {
  const bool onMain = owner->OnMainThread();
  engine::Log::Info("rewardVideoAd close " + OnMain(onMain));
  // The slot id is copied into the call, so the call does not refer back to this listener.
  owner->Forward([slot = RewardSlotId](AdsRewardNetwork& adapter) { adapter.OnAdClose(slot); });
}

void RewardAdInteractionListener::OnVideoComplete() {
  engine::Log::Info("rewardVideoAd complete " + OnMain(owner->OnMainThread()));
}

void RewardAdInteractionListener::OnVideoSkip() {
  engine::Log::Info("rewardVideoAd skip " + OnMain(owner->OnMainThread()));
}

void RewardAdInteractionListener::OnVideoError() {
  engine::Log::Error("rewardVideoAd error " + OnMain(owner->OnMainThread()));
}

void RewardAdInteractionListener::OnRewardVerify(bool rewardVerify, std::int32_t rewardAmount,
                                                 const std::string& rewardName) {
  const bool onMain = owner->OnMainThread();
  engine::Log::Info("rewardVideoAd verify:" + std::string(FlagText(rewardVerify)) +
                    " amount:" + std::to_string(rewardAmount) + " name:" + rewardName + OnMain(onMain));
  // A failed check is forwarded as well, so the adapter has to look at rewardVerify before
  // granting anything. The name arrives by reference and is captured as a copy, which stays valid
  // after this method returns.
  owner->Forward([slot = RewardSlotId, rewardVerify, rewardAmount, rewardName](AdsRewardNetwork& adapter) {
    adapter.OnRewardVerify(slot, rewardVerify, rewardAmount, rewardName);
  });
}

}  // namespace KorrinMirthbay
