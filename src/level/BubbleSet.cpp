#include "level/BubbleSet.h"

#include <algorithm>
#include <string>

#include "bubbles/Bubble.h"
#include "level/Level.h"

namespace KorrinMirthbay {

BubbleSet::BubbleSet(const Level& level_) : level(level_) {
  for (const auto& row : level.Tiles) stride = std::max(stride, row.size());
  inSlot.assign(stride * level.Tiles.size(), false);
}

std::size_t BubbleSet::SlotOf(const Bubble* bubble) const {
  if (!bubble || bubble->Row < 0 || bubble->Column < 0) return std::string::npos;
  const auto row = static_cast<std::size_t>(bubble->Row);
  const auto column = static_cast<std::size_t>(bubble->Column);
  if (row >= level.Tiles.size() || column >= level.Tiles[row].size()) return std::string::npos;
  // Identity, not position: only the piece actually stored there owns the slot's bit.
  if (level.Tiles[row][column] != bubble) return std::string::npos;
  return row * stride + column;
}

bool BubbleSet::Contains(const Bubble* bubble) const {
  const std::size_t slot = SlotOf(bubble);
  if (slot != std::string::npos) return inSlot[slot];
  return std::find(elsewhere.begin(), elsewhere.end(), bubble) != elsewhere.end();
}

bool BubbleSet::Add(const Bubble* bubble) {
  const std::size_t slot = SlotOf(bubble);
  if (slot != std::string::npos) {
    if (inSlot[slot]) return false;
    inSlot[slot] = true;
    return true;
  }
  if (std::find(elsewhere.begin(), elsewhere.end(), bubble) != elsewhere.end()) return false;
  elsewhere.push_back(bubble);
  return true;
}

}  // namespace KorrinMirthbay
