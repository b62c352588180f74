#pragma once
// The advertising network that ships with the game: it plays an advert of its own, a
// full-screen overlay in the game's look, instead of fetching one. It behaves as a network
// would, as its settings say: it takes time to initialise and to load, may fail either, may
// notify from a worker thread, reports extra information about each advert, and grants the
// reward only to a player who watched until the countdown ended.
//
// All its timing runs on game time, stepped by a small driver object on the main thread, so
// headless runs, scripts and tests see the same behaviour as the window.
#include <cstdint>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <vector>

#include "economy/AdsSdk.h"
#include "engine/scene/GameObject.h"
#include "logic/DemoAdNetworkSettings.h"

namespace KorrinMirthbay::content {

class DemoAdvert;
class DemoAdWorker;

class DemoAdNetwork : public AdsSdk, public AdsSdkAdNative, public std::enable_shared_from_this<DemoAdNetwork> {
public:
  // What the network reports with every verified reward.
  static constexpr std::int32_t kRewardAmount = 1;
  static constexpr const char* kRewardName = "demo reward";

  explicit DemoAdNetwork(DemoAdNetworkSettings settings, std::uint32_t seed = 1);
  ~DemoAdNetwork() override;
  DemoAdNetwork(const DemoAdNetwork&) = delete;
  DemoAdNetwork& operator=(const DemoAdNetwork&) = delete;

  void Initialize(InitCompletion completion, const AdsSdkConfig& config) override;
  // The demo needs no permission.
  void RequestPermissionIfNecessary() override {}
  std::shared_ptr<AdsSdkAdNative> CreateAdNative() override;
  void LoadRewardVideoAd(const AdsSlotRequest& request, std::shared_ptr<AdsSdkRewardVideoAdListener> listener,
                         bool callbackOnMainThread) override;

  // Main thread, once per frame: sends what has come due.
  void Tick();
  // Main thread: the advert asks to be shown, and the overlay tells how it was closed.
  void Present(const std::shared_ptr<DemoAdvert>& advert);
  void OnOverlayClosed(const std::shared_ptr<DemoAdvert>& advert, bool watchedToTheEnd);
  void OnShowRefused(const std::shared_ptr<AdsSdkRewardAdInteractionListener>& listener);

  const DemoAdNetworkSettings& Settings() const { return settings; }
  // Counts of what the network has done, for tests and the soak run.
  int InitAttempts() const { return initAttempts; }
  int LoadRequests() const { return loadRequests; }
  int RewardsVerified() const { return rewardsVerified; }
  // Waits until the worker thread has sent everything it was given.
  void FlushWorker();

private:
  struct Job {
    double due;
    std::function<void()> send;
  };
  void After(float seconds, std::function<void()> send);
  // Sends one batch of notifications, on the main thread or the worker as the settings say.
  void Send(std::function<void()> batch);
  bool Chance(float share);
  void EnsureDriver();

  DemoAdNetworkSettings settings;
  std::mt19937 random;
  std::vector<Job> jobs;
  std::unique_ptr<DemoAdWorker> worker;
  engine::ObjectRef driver;
  int initAttempts = 0;
  int loadRequests = 0;
  int rewardsVerified = 0;
};

// One advert of the demo network.
class DemoAdvert : public AdsSdkRewardVideoAd, public std::enable_shared_from_this<DemoAdvert> {
public:
  DemoAdvert(std::weak_ptr<DemoAdNetwork> owner, std::map<std::string, std::string> extraInfo)
      : network(std::move(owner)), extra(std::move(extraInfo)) {}

  std::map<std::string, std::string> GetMediaExtraInfo() override { return extra; }
  void SetRewardAdInteractionListener(std::shared_ptr<AdsSdkRewardAdInteractionListener> listener, bool) override;
  void SetAgainRewardAdInteractionListener(std::shared_ptr<AdsSdkRewardAdInteractionListener> listener, bool) override;
  void SetDownloadListener(std::shared_ptr<AdsSdkAppDownloadListener> listener, bool) override;
  void ShowRewardVideoAd() override;
  void Dispose() override;

  std::shared_ptr<AdsSdkRewardAdInteractionListener> Interaction() const;
  bool Disposed() const;

private:
  std::weak_ptr<DemoAdNetwork> network;
  std::map<std::string, std::string> extra;
  // The receivers may be set from the thread that delivered the load.
  mutable std::mutex mutex;
  std::shared_ptr<AdsSdkRewardAdInteractionListener> interaction;
  std::shared_ptr<AdsSdkRewardAdInteractionListener> again;
  std::shared_ptr<AdsSdkAppDownloadListener> download;
  bool disposed = false;
  bool shown = false;
};

}  // namespace KorrinMirthbay::content
