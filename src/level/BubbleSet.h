#pragma once
// Constant-time membership of pieces for the board queries: a piece that sits in its own slot
// is marked in a bit per slot; anything else (a piece off the grid, none) goes to a short list.
// The grid must not change while a set is in use.
#include <cstddef>
#include <vector>

namespace KorrinMirthbay {

class Bubble;
class Level;

class BubbleSet {
public:
  explicit BubbleSet(const Level& level);

  bool Contains(const Bubble* bubble) const;
  // Adds the piece; false when it was held already.
  bool Add(const Bubble* bubble);

private:
  // The slot index of a piece stored in its own slot, or npos.
  std::size_t SlotOf(const Bubble* bubble) const;

  const Level& level;
  std::size_t stride = 0;
  std::vector<bool> inSlot;
  std::vector<const Bubble*> elsewhere;
};

}  // namespace KorrinMirthbay
