#pragma once
// Where the advert receivers leave what the SDK told them, for the adapter on the main thread.
// The SDK may call its receivers on any thread, but the adapter and the manager behind it are
// main-thread objects: a notification from another thread waits here and is handed over on the
// next frame. A notification from the main thread goes straight through unless earlier ones are
// still waiting, so the adapter always hears them in the order the SDK sent them.
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace KorrinMirthbay {

class AdsRewardNetwork;

class AdsMainThreadQueue {
public:
  using Action = std::function<void(AdsRewardNetwork&)>;

  // Made on the main thread: the thread it is made on is the one it hands over to.
  explicit AdsMainThreadQueue(AdsRewardNetwork* adapter) : owner(adapter), mainThread(std::this_thread::get_id()) {}

  // Any thread: whether the caller runs on the main thread.
  bool OnMainThread() const { return std::this_thread::get_id() == mainThread; }

  // Main thread only: the adapter, or null once it has gone.
  AdsRewardNetwork* Owner() const { return owner; }
  // Main thread only: the adapter is going; nothing is handed over any more.
  void Detach();

  // Any thread: runs action at once on the main thread when nothing waits, otherwise queues it.
  void Forward(Action action);
  std::size_t PendingCount() const;

  // Main thread only: hands over what waits, oldest first, including anything that arrives
  // while it runs.
  void Deliver();

private:
  mutable std::mutex mutex;
  std::deque<Action> pending;
  AdsRewardNetwork* owner;
  const std::thread::id mainThread;
};

}  // namespace KorrinMirthbay
