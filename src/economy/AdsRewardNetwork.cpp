#include "economy/AdsRewardNetwork.h"

#include <utility>

#include "economy/AdsManager.h"
#include "economy/RewardVideoAdListener.h"
#include "engine/platform/Log.h"

namespace KorrinMirthbay {

AdsRewardNetwork::AdsRewardNetwork(std::shared_ptr<AdsSdk> platformSdk)
    : sdk(std::move(platformSdk)), queue(std::make_shared<AdsMainThreadQueue>(this)) {}

AdsRewardNetwork::~AdsRewardNetwork() {
  // Receivers the SDK still holds must find no adapter from now on.
  queue->Detach();
  for (auto& [slot, ad] : rewardAds) {
    if (ad) ad->Dispose();
  }
}

void AdsRewardNetwork::Initialize(AdsManager* manager, SDKInitializeCallBack initCallback) {
  ads = manager;
  initialised = std::move(initCallback);

  AdsSdkConfig config;
  config.CanUseWifiState = false;
  config.CanUseLocation = false;
  config.CanReadAppList = false;
  config.CanUsePhoneState = false;
  config.CanWriteExternalStorage = false;
  config.MacAddress = "address";
  // The answer may come on any thread; the manager must hear it on the main one.
  sdk->Initialize(
      [q = queue](bool success, const std::string& message) {
        q->Forward([success, message](AdsRewardNetwork& adapter) { adapter.OnInitialised(success, message); });
      },
      config);
  sdk->RequestPermissionIfNecessary();
}

void AdsRewardNetwork::OnInitialised(bool success, const std::string& message) {
  if (initialised) initialised(success, message);
}

std::shared_ptr<AdsSdkAdNative> AdsRewardNetwork::GetAdNative() {
  if (!adNative) adNative = sdk->CreateAdNative();
  sdk->RequestPermissionIfNecessary();
  return adNative;
}

void AdsRewardNetwork::Release(const std::string& slotId) {
  auto found = rewardAds.find(slotId);
  if (found == rewardAds.end() || !found->second) return;
  found->second->Dispose();
  found->second.reset();
}

void AdsRewardNetwork::LoadRewardAd(const std::string& RewardSlotId, bool bCallbackOnMainThread) {
  Release(RewardSlotId);
  AdsSlotRequest request;
  request.CodeId = RewardSlotId;
  request.SupportDeepLink = true;
  request.ImageAcceptedWidth = 1080;
  request.ImageAcceptedHeight = 1920;
  request.UserId = kUserId;
  request.MediaExtra = "media_extra";
  request.Orientation = AdsOrientation::Vertical;
  request.DownloadType = showDownloadConfirmDialog ? 1 : 0;
  std::shared_ptr<AdsSdkAdNative> loader = GetAdNative();
  if (!loader) {
    // An SDK without a loader can never load; the manager hears a load error and retries.
    engine::Log::Error("OnRewardError: no advert loader  on main thread: True");
    OnRewardVideoAdLoadError(RewardSlotId);
    return;
  }
  loader->LoadRewardVideoAd(request,
                            std::make_shared<RewardVideoAdListener>(queue, RewardSlotId, bCallbackOnMainThread),
                            bCallbackOnMainThread);
}

bool AdsRewardNetwork::HoldsAdvert(const std::string& slotId) const {
  auto found = rewardAds.find(slotId);
  return found != rewardAds.end() && found->second != nullptr;
}

bool AdsRewardNetwork::ShowRewardAd(const std::string& RewardSlotId) {
  auto found = rewardAds.find(RewardSlotId);
  if (found == rewardAds.end()) {
    engine::Log::Error("请先加载广告");
    return false;
  }
  if (!found->second) {
    engine::Log::Error("请先加载广告2");
    return false;
  }
  // Keep the advert alive through the show even if a notification releases it meanwhile.
  std::shared_ptr<AdsSdkRewardVideoAd> ad = found->second;
  ad->ShowRewardVideoAd();
  return true;
}

void AdsRewardNetwork::DisposeAds() {
  for (auto& [slot, ad] : rewardAds) {
    if (ad) ad->Dispose();
  }
  rewardAds.clear();
}

void AdsRewardNetwork::DeliverPendingNotifications() { queue->Deliver(); }

void AdsRewardNetwork::OnRewardVideoAdLoad(const std::string& slotId, std::shared_ptr<AdsSdkRewardVideoAd> ad) {
  Release(slotId);
  rewardAds[slotId] = std::move(ad);
  if (ads) ads->OnRewardVideoAdLoad(slotId);
}

void AdsRewardNetwork::OnRewardVideoAdLoadError(const std::string& slotId) {
  if (ads) ads->OnRewardVideoAdLoadError(slotId);
}

void AdsRewardNetwork::OnRewardVerify(const std::string& slotId, bool rewardVerify, std::int32_t rewardAmount,
                                      const std::string& rewardName) {
  if (ads) ads->OnRewardVerify(slotId, rewardVerify, rewardAmount, rewardName);
}

void AdsRewardNetwork::OnAdClose(const std::string& slotId) {
  // The player has closed the advert whatever this adapter still holds for the slot, so the
  // manager always hears it; otherwise a slot without an entry would stay Watching for good.
  Release(slotId);
  auto found = rewardAds.find(slotId);
  if (found != rewardAds.end()) found->second.reset();
  if (ads) ads->OnAdClose(slotId);
}

}  // namespace KorrinMirthbay
