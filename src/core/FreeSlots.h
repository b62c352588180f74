#pragma once
// Slots in a vector reused through a list of free ones: a freed slot is taken again before the
// vector grows, so indices handed out stay small and stable.
#include <vector>

namespace KorrinMirthbay {

// The index of a slot for a new item: the last freed one, else a new default item at the end.
template <class Index, class T>
Index TakeFreeSlot(std::vector<T>& items, std::vector<Index>& freeSlots) {
  if (freeSlots.empty()) {
    items.emplace_back();
    return static_cast<Index>(items.size() - 1);
  }
  const Index slot = freeSlots.back();
  freeSlots.pop_back();
  return slot;
}

}  // namespace KorrinMirthbay
