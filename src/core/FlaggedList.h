#pragma once
// The objects whose flag is set (pieces in flight, pieces falling), so that "is any of them ...?"
// visits those few instead of every object. Each member keeps its place in a slot of its own, so
// adding and removing cost O(1): the last member moves into a removed one's place, and the order
// of the list is not kept.
#include <algorithm>
#include <cstddef>
#include <vector>

namespace KorrinMirthbay {

template <class T>
class FlaggedList {
public:
  // Lists item; slot, a member of the item, holds its place until Remove.
  void Add(T& item, std::size_t& slot) {
    slot = entries.size();
    entries.push_back({&item, &slot});
  }
  // Takes out the member whose place slot holds.
  void Remove(const std::size_t& slot) {
    const std::size_t at = slot;
    entries[at] = entries.back();
    *entries[at].slot = at;
    entries.pop_back();
  }
  template <class Predicate>
  bool Any(Predicate predicate) const {
    return std::any_of(entries.begin(), entries.end(), [&](const Entry& e) { return predicate(*e.item); });
  }
  std::size_t Size() const { return entries.size(); }

private:
  struct Entry {
    T* item;
    std::size_t* slot;
  };
  std::vector<Entry> entries;
};

}  // namespace KorrinMirthbay
