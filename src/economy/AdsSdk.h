#pragma once
// The rewarded-video advertising SDK as the network adapter uses it: initialisation with a
// privacy configuration, a permission request, an advert loader, rewarded-video loads for a slot
// request, and on each loaded advert its extra information, its receivers, show and dispose.
// The game ships one implementation, the demo network; a store build links another one.
//
// The SDK may call every receiver on any thread. Receivers are shared so that a notification
// in flight on another thread keeps its receiver alive.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace KorrinMirthbay {

// What the SDK may collect about the device.
struct AdsSdkConfig {
  bool CanUseWifiState = true;
  bool CanUseLocation = true;
  bool CanReadAppList = true;
  bool CanUsePhoneState = true;
  bool CanWriteExternalStorage = true;
  // Reported instead of the device's own address.
  std::string MacAddress;
};

enum class AdsOrientation : std::int32_t { Vertical = 1, Horizontal = 2 };

// One load request for a slot.
struct AdsSlotRequest {
  std::string CodeId;
  bool SupportDeepLink = false;
  std::int32_t ImageAcceptedWidth = 0;
  std::int32_t ImageAcceptedHeight = 0;
  std::string UserId;
  std::string MediaExtra;
  AdsOrientation Orientation = AdsOrientation::Vertical;
  // 0: downloads start without a confirmation dialog.
  std::int32_t DownloadType = 0;
};

class AdsSdkRewardVideoAd;

// The outcome of one load: exactly one of OnError or OnRewardVideoAdLoad, and perhaps the
// cache notifications.
class AdsSdkRewardVideoAdListener {
public:
  virtual ~AdsSdkRewardVideoAdListener() = default;
  virtual void OnError(std::int32_t code, const std::string& message) = 0;
  virtual void OnRewardVideoAdLoad(std::shared_ptr<AdsSdkRewardVideoAd> ad) = 0;
  virtual void OnRewardVideoCached() = 0;
  virtual void OnRewardVideoCached(std::shared_ptr<AdsSdkRewardVideoAd> ad) = 0;
  virtual void OnExpressRewardVideoAdLoad(std::shared_ptr<AdsSdkRewardVideoAd> ad) = 0;
};

// What happens while an advert is shown.
class AdsSdkRewardAdInteractionListener {
public:
  virtual ~AdsSdkRewardAdInteractionListener() = default;
  virtual void OnAdShow() = 0;
  virtual void OnAdVideoBarClick() = 0;
  virtual void OnAdClose() = 0;
  virtual void OnVideoComplete() = 0;
  virtual void OnVideoSkip() = 0;
  virtual void OnVideoError() = 0;
  virtual void OnRewardVerify(bool rewardVerify, std::int32_t rewardAmount, const std::string& rewardName) = 0;
};

// Progress of an application download started from an advert.
class AdsSdkAppDownloadListener {
public:
  virtual ~AdsSdkAppDownloadListener() = default;
  virtual void OnIdle() = 0;
  virtual void OnDownloadActive(std::int64_t totalBytes, std::int64_t currentBytes, const std::string& fileName,
                                const std::string& appName) = 0;
  virtual void OnDownloadPaused(std::int64_t totalBytes, std::int64_t currentBytes, const std::string& fileName,
                                const std::string& appName) = 0;
  virtual void OnDownloadFailed(std::int64_t totalBytes, std::int64_t currentBytes, const std::string& fileName,
                                const std::string& appName) = 0;
  virtual void OnDownloadFinished(std::int64_t totalBytes, const std::string& fileName, const std::string& appName) = 0;
  virtual void OnInstalled(const std::string& fileName, const std::string& appName) = 0;
};

// One loaded rewarded video.
class AdsSdkRewardVideoAd {
public:
  virtual ~AdsSdkRewardVideoAd() = default;
  virtual std::map<std::string, std::string> GetMediaExtraInfo() = 0;
  virtual void SetRewardAdInteractionListener(std::shared_ptr<AdsSdkRewardAdInteractionListener> listener,
                                              bool callbackOnMainThread) = 0;
  // For the repeated advert the SDK may offer after the first.
  virtual void SetAgainRewardAdInteractionListener(std::shared_ptr<AdsSdkRewardAdInteractionListener> listener,
                                                   bool callbackOnMainThread) = 0;
  virtual void SetDownloadListener(std::shared_ptr<AdsSdkAppDownloadListener> listener, bool callbackOnMainThread) = 0;
  virtual void ShowRewardVideoAd() = 0;
  // Releases the advert's resources; it is never shown again.
  virtual void Dispose() = 0;
};

class AdsSdkAdNative {
public:
  virtual ~AdsSdkAdNative() = default;
  virtual void LoadRewardVideoAd(const AdsSlotRequest& request, std::shared_ptr<AdsSdkRewardVideoAdListener> listener,
                                 bool callbackOnMainThread) = 0;
};

class AdsSdk {
public:
  using InitCompletion = std::function<void(bool success, const std::string& message)>;

  virtual ~AdsSdk() = default;
  // Calls completion once, later, on any thread.
  virtual void Initialize(InitCompletion completion, const AdsSdkConfig& config) = 0;
  virtual void RequestPermissionIfNecessary() = 0;
  virtual std::shared_ptr<AdsSdkAdNative> CreateAdNative() = 0;
};

}  // namespace KorrinMirthbay
