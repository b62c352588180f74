/*
 * Simulates a network for rewarded adverts inside the game. Requests become jobs with a due time;
 * the driver calls Tick, which passes due jobs to Send, and Send runs them on the main thread or
 * posts them to the worker. Showing a loaded advert goes through Present to the overlay, whose
 * close comes back to OnOverlayClosed and on to the listener. The job list, counters and random
 * generator have no lock and belong to the main thread, while each advert guards its listeners and
 * flags with its own mutex.
 */
#include "content/DemoAdNetwork.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <thread>
#include <utility>

#include "content/DemoAdvertOverlay.h"
#include "engine/platform/Browser.h"
#include "engine/platform/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/Engine.h"
#include "engine/time/Time.h"

namespace KorrinMirthbay::content {

// One worker thread that sends notifications in the order it is given them, as an SDK's own
// thread would.
class DemoAdWorker {
public:
  DemoAdWorker() : thread([this] { Run(); }) {}
  // The flag is set under the mutex so that Run cannot miss it between testing its condition and
  // going to sleep. The join lasts until the queued jobs have run.
  ~DemoAdWorker() {
    {
      std::lock_guard lock(mutex);
      stopping = true;
    }
    wake.notify_all();
    thread.join();
  }
  DemoAdWorker(const DemoAdWorker&) = delete;
  DemoAdWorker& operator=(const DemoAdWorker&) = delete;

  void Post(std::function<void()> job) {
    {
      std::lock_guard lock(mutex);
      jobs.push_back(std::move(job));
    }
    wake.notify_all();
  }

  // Must not be called from a job: busy stays true until that job returns, so the wait would never
  // end.
  void Flush() {
    std::unique_lock lock(mutex);
    // An empty queue is not enough, because the last job leaves it before it runs; busy covers
    // that stretch.
    idle.wait(lock, [this] { return jobs.empty() && !busy; });
  }

private:
  void Run() {
    std::unique_lock lock(mutex);
    for (;;) {
      wake.wait(lock, [this] { return stopping || !jobs.empty(); });
      // Whatever was handed over before the network went is still sent.
      if (jobs.empty() && stopping) return;
      std::function<void()> job = std::move(jobs.front());
      jobs.pop_front();
      busy = true;
      // The mutex is free while the job runs, so a listener may cause another Post without a
      // deadlock.
      lock.unlock();
      job();
      lock.lock();
      busy = false;
      if (jobs.empty()) idle.notify_all();
    }
  }

  std::mutex mutex;
  std::condition_variable wake;
  std::condition_variable idle;
  std::deque<std::function<void()>> jobs;
  bool busy = false;
  bool stopping = false;
  // Declared last so that the mutex, conditions, queue and flags are constructed before Run starts
  // to use them.
  std::thread thread;
};

namespace {

// Steps the network once per frame; lives on an object kept across scene loads.
class DemoAdNetworkDriver : public engine::Component {
public:
  // Weak, so the driver does not keep the network alive; once the network is gone, Update does
  // nothing.
  std::weak_ptr<DemoAdNetwork> Network;
  void Update() override {
    if (auto network = Network.lock()) network->Tick();
  }
  const char* TypeName() const override { return "DemoAdNetworkDriver"; }
};

}  // namespace

DemoAdNetwork::DemoAdNetwork(DemoAdNetworkSettings demoSettings, std::uint32_t seed)
    : settings(std::move(demoSettings)), random(seed) {
  // Where no thread can start, every notification comes on the main thread.
  if (engine::Browser::ThreadsAvailable()) worker = std::make_unique<DemoAdWorker>();
}

// The driver object stays behind, idle: the network may go while the engine tears down its
// objects, when destroying one is no longer safe.
DemoAdNetwork::~DemoAdNetwork() { worker.reset(); }

// Runs on the first delayed job rather than in the constructor, since weak_from_this is empty
// until a shared_ptr owns the network. Without a current engine nothing is made, and the next
// After tries again.
void DemoAdNetwork::EnsureDriver() {
  if (driver || !engine::Engine::HasCurrent()) return;
  engine::GameObject* object = engine::GameObject::Create("DemoAdNetwork");
  object->AddComponent<DemoAdNetworkDriver>().Network = weak_from_this();
  engine::GameObject::DontDestroyOnLoad(object);
  driver = object->Ref();
}

// The two ends are settled without drawing a number, so 0 and 1 are exact and leave the random
// sequence where it was.
bool DemoAdNetwork::Chance(float share) {
  if (share <= 0.0f) return false;
  if (share >= 1.0f) return true;
  return std::uniform_real_distribution<float>(0.0f, 1.0f)(random) < share;
}

// A negative delay counts as zero, and even then the job waits for a Tick, so a listener is not
// called from inside its own request.
void DemoAdNetwork::After(float seconds, std::function<void()> send) {
  EnsureDriver();
  const double now = engine::Engine::HasCurrent() ? engine::Time::Now() : 0.0;
  jobs.push_back({now + std::max(0.0f, seconds), std::move(send)});
}

// A batch runs whole on one thread, which keeps its calls in order. Chance is asked before the
// worker is checked, so the random sequence advances alike with and without a thread.
void DemoAdNetwork::Send(std::function<void()> batch) {
  if (Chance(settings.WorkerThreadShare) && worker) {
    worker->Post(std::move(batch));
  } else {
    batch();
  }
}

void DemoAdNetwork::FlushWorker() {
  if (worker) worker->Flush();
}

void DemoAdNetwork::Tick() {
  const double now = engine::Time::Now();
  // Due jobs leave the list before they run: a notification may start the next request.
  std::vector<Job> due;
  // Waiting jobs move to the front and due ones behind them, both in the order they were added:
  // with due times 5, 1, 2 at time 2, the 5 stays and 1 and 2 are sent.
  auto split = std::stable_partition(jobs.begin(), jobs.end(), [now](const Job& j) { return j.due > now + 1e-9; });
  std::move(split, jobs.end(), std::back_inserter(due));
  jobs.erase(split, jobs.end());
  for (Job& job : due) Send(std::move(job.send));
}

void DemoAdNetwork::Initialize(InitCompletion completion, const AdsSdkConfig& /*config*/) {
  ++initAttempts;
  // With InitFailures at 2, attempts 1 and 2 fail and the third succeeds. The outcome is fixed
  // here, not when the delay ends.
  const bool succeeds = initAttempts > settings.InitFailures;
  const std::string message =
      succeeds ? "demo network ready" : "demo network unavailable (attempt " + std::to_string(initAttempts) + ")";
  After(settings.InitDelay, [completion = std::move(completion), succeeds, message] { completion(succeeds, message); });
}

std::shared_ptr<AdsSdkAdNative> DemoAdNetwork::CreateAdNative() { return shared_from_this(); }

void DemoAdNetwork::LoadRewardVideoAd(const AdsSlotRequest& /*request*/,
                                      std::shared_ptr<AdsSdkRewardVideoAdListener> listener,
                                      bool /*callbackOnMainThread*/) {
  ++loadRequests;
  if (!listener) return;
  if (Chance(settings.LoadFailureRate)) {
    After(settings.LoadDelay, [listener] { listener->OnError(-2, "demo network: no advert to fill the slot"); });
    return;
  }
  auto advert = std::make_shared<DemoAdvert>(weak_from_this(), settings.ExtraInformation);
  After(settings.LoadDelay, [listener, advert] {
    listener->OnRewardVideoAdLoad(advert);
    listener->OnRewardVideoCached();
    listener->OnRewardVideoCached(advert);
  });
}

void DemoAdNetwork::Present(const std::shared_ptr<DemoAdvert>& advert) {
  std::weak_ptr<DemoAdNetwork> self = weak_from_this();
  // The overlay keeps the advert alive but not the network; if the network goes first, closing
  // reports to nobody.
  DemoAdvertOverlay::Open(settings.Countdown, [self, advert](bool watched) {
    if (auto network = self.lock()) network->OnOverlayClosed(advert, watched);
  });
  if (auto listener = advert->Interaction()) Send([listener] { listener->OnAdShow(); });
}

void DemoAdNetwork::OnOverlayClosed(const std::shared_ptr<DemoAdvert>& advert, bool watchedToTheEnd) {
  // Read at closing time, so an advert disposed of while it played sends nothing and counts no
  // reward.
  auto listener = advert->Interaction();
  if (!listener) return;
  if (watchedToTheEnd) {
    ++rewardsVerified;
    Send([listener] {
      listener->OnVideoComplete();
      listener->OnRewardVerify(true, kRewardAmount, kRewardName);
      listener->OnAdClose();
    });
  } else {
    Send([listener] {
      listener->OnVideoSkip();
      listener->OnAdClose();
    });
  }
}

void DemoAdNetwork::OnShowRefused(const std::shared_ptr<AdsSdkRewardAdInteractionListener>& listener) {
  if (!listener) return;
  Send([listener] {
    listener->OnVideoError();
    listener->OnAdClose();
  });
}

void DemoAdvert::SetRewardAdInteractionListener(std::shared_ptr<AdsSdkRewardAdInteractionListener> listener, bool) {
  std::lock_guard lock(mutex);
  interaction = std::move(listener);
}

void DemoAdvert::SetAgainRewardAdInteractionListener(std::shared_ptr<AdsSdkRewardAdInteractionListener> listener,
                                                     bool) {
  std::lock_guard lock(mutex);
  again = std::move(listener);
}

void DemoAdvert::SetDownloadListener(std::shared_ptr<AdsSdkAppDownloadListener> listener, bool) {
  std::lock_guard lock(mutex);
  download = std::move(listener);
}

// Hands out a copy of the pointer, so callers can use the listener without holding the mutex.
std::shared_ptr<AdsSdkRewardAdInteractionListener> DemoAdvert::Interaction() const {
  std::lock_guard lock(mutex);
  return interaction;
}

bool DemoAdvert::Disposed() const {
  std::lock_guard lock(mutex);
  return disposed;
}

void DemoAdvert::ShowRewardVideoAd() {
  std::shared_ptr<AdsSdkRewardAdInteractionListener> refusedListener;
  bool refused = false;
  {
    // The test and the marking share one lock, so of two simultaneous calls just one gets through.
    // The lock ends before Present, which takes the same mutex again through Interaction and would
    // otherwise deadlock.
    std::lock_guard lock(mutex);
    refused = disposed || shown;
    refusedListener = interaction;
    shown = true;
  }
  auto owner = network.lock();
  if (!owner) return;
  if (refused) {
    // An advert plays once and a released one not at all; the player is told at once that it
    // ended, so that nobody waits for it.
    engine::Log::Warning("Demo advert network: an advert that was shown or released cannot be shown again");
    owner->OnShowRefused(refusedListener);
    return;
  }
  owner->Present(shared_from_this());
}

// Batches already handed to Send hold their own pointer to the listener and are still delivered.
void DemoAdvert::Dispose() {
  std::lock_guard lock(mutex);
  disposed = true;
  interaction.reset();
  again.reset();
  download.reset();
}

}  // namespace KorrinMirthbay::content
