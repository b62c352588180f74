#pragma once
// Constant-time membership of pieces for the board queries: a piece that sits in its own slot
// is marked in a flat array indexed by slot; anything else (a piece off the grid, none) goes
// to a short list. The arrays are kept per thread and reused from set to set: a new set takes
// a fresh stamp instead of clearing, so a query allocates nothing once the first has run.
// Sets live on the stack (they nest, in the order they were made). The grid must not change
// while a set is in use.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace KorrinMirthbay {

class Bubble;
class Level;

class BubbleSet {
public:
  explicit BubbleSet(const Level& level);
  ~BubbleSet();
  BubbleSet(const BubbleSet&) = delete;
  BubbleSet& operator=(const BubbleSet&) = delete;

  bool Contains(const Bubble* bubble) const;
  // Adds the piece; false when it was held already.
  bool Add(const Bubble* bubble);

  struct Marks {
    std::vector<std::uint32_t> slots;  // a slot is held when it carries the current stamp
    std::uint32_t stamp = 0;
    std::vector<const Bubble*> elsewhere;
  };

private:
  // The slot index of a piece stored in its own slot, or npos.
  std::size_t SlotOf(const Bubble* bubble) const;

  const Level& level;
  std::size_t stride = 0;
  Marks& marks;
};

}  // namespace KorrinMirthbay
