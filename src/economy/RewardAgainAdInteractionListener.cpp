/*
 * Writes one log line for an event of the repeated advert, marked "again" and ending with whether
 * it arrived on the main thread. The shared queue is asked only that question: nothing is
 * forwarded through it, so these events never reach the adapter.
 */
#include "economy/RewardAgainAdInteractionListener.h"

#include "economy/AdsRewardNetwork.h"
#include "economy/AdsTypes.h"
#include "engine/platform/Log.h"

namespace KorrinMirthbay {

namespace {
// Asked while the event is being handled, so the answer describes the thread that delivered it.
std::string OnMain(const AdsMainThreadQueue& queue) {
  return std::string(" on main thread: ") + FlagText(queue.OnMainThread());
}
}  // namespace

void RewardAgainAdInteractionListener::OnAdShow() { engine::Log::Info("again rewardVideoAd show " + OnMain(*owner)); }

void RewardAgainAdInteractionListener::OnAdVideoBarClick() {
  engine::Log::Info("again rewardVideoAd bar click " + OnMain(*owner));
}

void RewardAgainAdInteractionListener::OnVideoComplete() {
  engine::Log::Info("again rewardVideoAd complete " + OnMain(*owner));
}

void RewardAgainAdInteractionListener::OnVideoSkip() {
  engine::Log::Info("again rewardVideoAd skip " + OnMain(*owner));
}

void RewardAgainAdInteractionListener::OnVideoError() {
  engine::Log::Error("again rewardVideoAd error " + OnMain(*owner));
}

// The verdict, amount and name are recorded as received; a rewardVerify of true has no further
// effect here.
void RewardAgainAdInteractionListener::OnRewardVerify(bool rewardVerify, std::int32_t rewardAmount,
                                                      const std::string& rewardName) {
  engine::Log::Info("again rewardVideoAd verify:" + std::string(FlagText(rewardVerify)) +
                    " amount:" + std::to_string(rewardAmount) + " name:" + rewardName + OnMain(*owner));
}

}  // namespace KorrinMirthbay
