/*
 * Lends each live set one record of marks from a thread-local stack and returns it when the set
 * ends. Add and Contains both go through SlotOf: a slot index leads to one stamp comparison, npos
 * to a linear search of the short list.
 */
#include "level/BubbleSet.h"

#include <algorithm>
#include <memory>
#include <string>

#include "level/Bubble.h"
#include "level/Level.h"

namespace KorrinMirthbay {

namespace {

// One set of arrays per nesting depth on each thread.
struct MarksPool {
  // Held by pointer so that a record lent to an outer set stays put when a nested set makes the
  // vector grow.
  std::vector<std::unique_ptr<BubbleSet::Marks>> marks;
  std::size_t inUse = 0;
};
thread_local MarksPool pool;

BubbleSet::Marks& TakeMarks() {
  if (pool.inUse == pool.marks.size()) pool.marks.push_back(std::make_unique<BubbleSet::Marks>());
  return *pool.marks[pool.inUse++];
}

std::size_t StrideOf(const Level& level) {
  std::size_t stride = 0;
  for (const auto& row : level.Tiles) stride = std::max(stride, row.size());
  return stride;
}

}  // namespace

BubbleSet::BubbleSet(const Level& level_) : level(level_), stride(StrideOf(level_)), marks(TakeMarks()) {
  const std::size_t size = stride * level.Tiles.size();
  if (marks.slots.size() < size) marks.slots.resize(size, 0);
  // New slots hold 0, so 0 must not be a live stamp. When the 32-bit counter wraps, old marks
  // could match again; the array is wiped and counting restarts at 1.
  if (++marks.stamp == 0) {
    std::fill(marks.slots.begin(), marks.slots.end(), 0);
    marks.stamp = 1;
  }
  marks.elsewhere.clear();
}

// Releases the top record, so sets must end in reverse order of their making.
BubbleSet::~BubbleSet() { --pool.inUse; }

std::size_t BubbleSet::SlotOf(const Bubble* bubble) const {
  if (!bubble || bubble->Row < 0 || bubble->Column < 0) return std::string::npos;
  const auto row = static_cast<std::size_t>(bubble->Row);
  const auto column = static_cast<std::size_t>(bubble->Column);
  if (row >= level.Tiles.size() || column >= level.Tiles[row].size()) return std::string::npos;
  // Identity, not position: only the piece actually stored there owns the slot's mark.
  if (level.Tiles[row][column] != bubble) return std::string::npos;
  // The stride is the longest row, so indices can't clash: with rows of 10 and 9, row 2, column 3
  // is 23.
  return row * stride + column;
}

bool BubbleSet::Contains(const Bubble* bubble) const {
  const std::size_t slot = SlotOf(bubble);
  if (slot != std::string::npos) return marks.slots[slot] == marks.stamp;
  return std::find(marks.elsewhere.begin(), marks.elsewhere.end(), bubble) != marks.elsewhere.end();
}

bool BubbleSet::Add(const Bubble* bubble) {
  const std::size_t slot = SlotOf(bubble);
  if (slot != std::string::npos) {
    if (marks.slots[slot] == marks.stamp) return false;
    marks.slots[slot] = marks.stamp;
    return true;
  }
  if (std::find(marks.elsewhere.begin(), marks.elsewhere.end(), bubble) != marks.elsewhere.end()) return false;
  marks.elsewhere.push_back(bubble);
  return true;
}

}  // namespace KorrinMirthbay
