/*
 * Turns the result of a rewarded-video load into a call on the adapter, forwarded through the
 * shared queue. A failure forwards the slot alone; a success first attaches the advert's receivers
 * and then forwards the slot with the advert. The cached and express events change nothing.
 */
#include "economy/RewardVideoAdListener.h"

#include "economy/AdsRewardNetwork.h"
#include "economy/AdsTypes.h"
#include "economy/AppDownloadListener.h"
#include "economy/RewardAdInteractionListener.h"
#include "economy/RewardAgainAdInteractionListener.h"
#include "engine/platform/Log.h"

namespace KorrinMirthbay {

namespace {

// The value of key, or a marker that the advert did not report it.
std::string ExtraValue(const std::map<std::string, std::string>& info, const std::string& key) {
  // A missing key costs only a warning, so an advert that reports less information still loads.
  auto found = info.find(key);
  if (found != info.end()) return found->second;
  engine::Log::Warning("OnRewardVideoAdLoad info: the advert's extra information has no \"" + key + "\"");
  return "(missing)";
}

}  // namespace

void RewardVideoAdListener::OnError(std::int32_t /*code*/, const std::string& message) {
  const bool onMain = owner->OnMainThread();
  engine::Log::Error("OnRewardError: " + message + "  on main thread: " + FlagText(onMain));
  // The callback takes its own copy of the slot id, so it does not depend on this listener still
  // existing when it runs. The reason for the failure stays in the log; the adapter learns only
  // which slot failed.
  owner->Forward([slot = RewardSlotId](AdsRewardNetwork& adapter) { adapter.OnRewardVideoAdLoadError(slot); });
}

void RewardVideoAdListener::OnRewardVideoAdLoad(std::shared_ptr<AdsSdkRewardVideoAd> ad) {
  const bool onMain = owner->OnMainThread();
  if (!ad) {
    // A load without an advert cannot be shown: the manager retries it as a failed load.
    engine::Log::Error("OnRewardError: loaded without an advert  on main thread: " + std::string(FlagText(onMain)));
    owner->Forward([slot = RewardSlotId](AdsRewardNetwork& adapter) { adapter.OnRewardVideoAdLoadError(slot); });
    return;
  }
  const auto info = ad->GetMediaExtraInfo();
  engine::Log::Info("OnRewardVideoAdLoad info:  expireTimestamp=" + ExtraValue(info, "expireTimestamp") +
                    ",materialMetaIsFromPreload=" + ExtraValue(info, "materialMetaIsFromPreload"));
  engine::Log::Info("OnRewardVideoAdLoad on main thread: " + std::string(FlagText(onMain)));
  const bool flag = bCallbackOnMainThread;
  // The receivers go on before the advert is forwarded, so the adapter never gets one whose events
  // would be lost. They share this listener's queue and use the same thread choice.
  ad->SetRewardAdInteractionListener(std::make_shared<RewardAdInteractionListener>(owner, RewardSlotId), flag);
  ad->SetAgainRewardAdInteractionListener(std::make_shared<RewardAgainAdInteractionListener>(owner, RewardSlotId),
                                          flag);
  ad->SetDownloadListener(std::make_shared<AppDownloadListener>(owner), flag);
  // Capturing the shared pointer keeps the advert alive until the adapter has been handed it.
  owner->Forward([slot = RewardSlotId, ad](AdsRewardNetwork& adapter) { adapter.OnRewardVideoAdLoad(slot, ad); });
}

void RewardVideoAdListener::OnRewardVideoCached() {
  engine::Log::Info("OnRewardVideoCached  on main thread: " + std::string(FlagText(owner->OnMainThread())));
}

// Being cached is only logged: the adapter got its advert from OnRewardVideoAdLoad, and forwarding
// it here too would report one load twice.
void RewardVideoAdListener::OnRewardVideoCached(std::shared_ptr<AdsSdkRewardVideoAd> /*ad*/) {
  engine::Log::Info("OnRewardVideoCached RewardVideoAd ad on main thread: " +
                    std::string(FlagText(owner->OnMainThread())));
}

void RewardVideoAdListener::OnExpressRewardVideoAdLoad(std::shared_ptr<AdsSdkRewardVideoAd> /*ad*/) {}

}  // namespace KorrinMirthbay
