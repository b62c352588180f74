#pragma once
// An ordered list of change callbacks, each entered under the object that owns it. Callbacks
// run in the order they were added; adding one twice makes it run twice; removal takes the most
// recently added entry of that owner and does nothing when there is none.
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace KorrinMirthbay {

template <class... Args>
class CallbackList {
public:
  using Callback = std::function<void(Args...)>;

  void Add(const void* owner, Callback callback) { entries.push_back({owner, std::move(callback)}); }
  void Remove(const void* owner) {
    auto found = std::find_if(entries.rbegin(), entries.rend(), [owner](const Entry& e) { return e.owner == owner; });
    if (found != entries.rend()) entries.erase(std::next(found).base());
  }
  // A callback may subscribe or unsubscribe while the list runs: it runs over a copy.
  void Invoke(Args... args) const {
    const auto copy = entries;
    for (const Entry& e : copy) e.callback(args...);
  }
  bool Empty() const { return entries.empty(); }
  std::size_t Size() const { return entries.size(); }

private:
  struct Entry {
    const void* owner;
    Callback callback;
  };
  std::vector<Entry> entries;
};

}  // namespace KorrinMirthbay
