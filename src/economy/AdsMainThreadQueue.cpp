#include "economy/AdsMainThreadQueue.h"

#include <utility>

namespace KorrinMirthbay {

void AdsMainThreadQueue::Detach() {
  owner = nullptr;
  std::lock_guard lock(mutex);
  pending.clear();
}

void AdsMainThreadQueue::Forward(Action action) {
  {
    std::lock_guard lock(mutex);
    if (!OnMainThread() || !pending.empty()) {
      pending.push_back(std::move(action));
      return;
    }
  }
  if (owner) action(*owner);
}

std::size_t AdsMainThreadQueue::PendingCount() const {
  std::lock_guard lock(mutex);
  return pending.size();
}

void AdsMainThreadQueue::Deliver() {
  // One at a time: an action may make the SDK notify again (a show that reports at once), and
  // that notification must queue behind the ones still waiting.
  while (owner) {
    Action next;
    {
      std::lock_guard lock(mutex);
      if (pending.empty()) return;
      next = std::move(pending.front());
      pending.pop_front();
    }
    next(*owner);
  }
}

}  // namespace KorrinMirthbay
