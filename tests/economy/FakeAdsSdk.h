/*
 * Keeps what the code under test hands over, so that a test can inspect it and reply later.
 * Initialize and LoadRewardVideoAd only append to lists; AnswerInit replies to the newest
 * completion, AnswerLoad and FailLoad to the newest load of a slot. Entries stay after a reply, so
 * the lists are a full history and a second answer reaches the same receiver again. A successful
 * load returns its FakeAdvert, through which the test can reach the listeners set on it.
 */
#pragma once
// A scripted advertising SDK: it records every call and answers only when a test tells it to,
// on the main thread or on a worker thread.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "economy/AdsSdk.h"

namespace KorrinMirthbay::testing {

// Runs f to completion on a thread of its own.
inline void OnWorkerThread(const std::function<void()>& f) {
  std::thread worker(f);
  // Waiting here lets callers pass lambdas that capture locals by reference, and makes the effects
  // visible to the test on return. An exception leaving f would end the process, as it is on
  // another thread.
  worker.join();
}

class FakeAdvert : public AdsSdkRewardVideoAd {
public:
  std::map<std::string, std::string> ExtraInfo = {{"expireTimestamp", "1767225600"},
                                                  {"materialMetaIsFromPreload", "false"}};
  std::shared_ptr<AdsSdkRewardAdInteractionListener> Interaction;
  std::shared_ptr<AdsSdkRewardAdInteractionListener> Again;
  std::shared_ptr<AdsSdkAppDownloadListener> Download;
  int Shows = 0;
  bool Disposed = false;
  // Runs inside ShowRewardVideoAd, for SDKs that report at once.
  std::function<void(FakeAdvert&)> OnShow;

  std::map<std::string, std::string> GetMediaExtraInfo() override { return ExtraInfo; }
  void SetRewardAdInteractionListener(std::shared_ptr<AdsSdkRewardAdInteractionListener> l, bool) override {
    Interaction = l;
  }
  void SetAgainRewardAdInteractionListener(std::shared_ptr<AdsSdkRewardAdInteractionListener> l, bool) override {
    Again = l;
  }
  void SetDownloadListener(std::shared_ptr<AdsSdkAppDownloadListener> l, bool) override { Download = l; }
  void ShowRewardVideoAd() override {
    // Counted before the hook, so OnShow already sees this show in Shows.
    ++Shows;
    if (OnShow) OnShow(*this);
  }
  // Only notes the call; the listeners stay set, so a test can still fire them afterwards.
  void Dispose() override { Disposed = true; }
};

class FakeAdsSdk : public AdsSdk, public AdsSdkAdNative {
public:
  struct LoadCall {
    AdsSlotRequest Request;
    std::shared_ptr<AdsSdkRewardVideoAdListener> Listener;
    // Recorded for checks only: the worker argument of the answer decides the thread.
    bool CallbackOnMainThread = false;
  };

  std::vector<InitCompletion> Inits;
  std::vector<AdsSdkConfig> Configs;
  std::vector<LoadCall> Loads;
  int PermissionRequests = 0;
  int LoadersCreated = 0;

  void Initialize(InitCompletion completion, const AdsSdkConfig& config) override {
    Inits.push_back(std::move(completion));
    Configs.push_back(config);
  }
  void RequestPermissionIfNecessary() override { ++PermissionRequests; }
  std::shared_ptr<AdsSdkAdNative> CreateAdNative() override {
    ++LoadersCreated;
    // Shares no ownership: the pointer aliases an empty shared_ptr, so releasing it never deletes
    // this object. The fake must therefore outlive each loader it hands out.
    return std::shared_ptr<AdsSdkAdNative>(std::shared_ptr<void>(), this);
  }
  void LoadRewardVideoAd(const AdsSlotRequest& request, std::shared_ptr<AdsSdkRewardVideoAdListener> listener,
                         bool callbackOnMainThread) override {
    Loads.push_back({request, std::move(listener), callbackOnMainThread});
  }

  void AnswerInit(bool success, const std::string& message = "", bool worker = false) {
    // Needs an earlier Initialize, since back() on an empty vector is undefined.
    InitCompletion& answer = Inits.back();
    if (worker) {
      OnWorkerThread([&] { answer(success, message); });
    } else {
      answer(success, message);
    }
  }

  // The latest load request for the slot.
  LoadCall& LastLoad(const std::string& slot) {
    for (auto it = Loads.rbegin(); it != Loads.rend(); ++it) {
      if (it->Request.CodeId == slot) return *it;
    }
    throw std::runtime_error("no load for " + slot);
  }
  int LoadCount(const std::string& slot) const {
    int n = 0;
    for (const auto& l : Loads) n += l.Request.CodeId == slot ? 1 : 0;
    return n;
  }

  std::shared_ptr<FakeAdvert> AnswerLoad(const std::string& slot, bool worker = false) {
    auto ad = std::make_shared<FakeAdvert>();
    // Holds its own reference to the listener, so a callback that loads again may grow Loads
    // without harm to this call.
    auto listener = LastLoad(slot).Listener;
    auto send = [&] { listener->OnRewardVideoAdLoad(ad); };
    worker ? OnWorkerThread(send) : send();
    return ad;
  }
  void FailLoad(const std::string& slot, bool worker = false) {
    auto listener = LastLoad(slot).Listener;
    auto send = [&] { listener->OnError(-1, "no fill"); };
    worker ? OnWorkerThread(send) : send();
  }
};

}  // namespace KorrinMirthbay::testing
