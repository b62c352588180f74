#pragma once
// The board's touchable pieces sorted into square cells as wide as the farthest reach of a
// touch, so that a point in flight is tested only against the pieces in its own and the eight
// surrounding cells instead of against every slot of the board.
#include <cstdint>
#include <vector>

#include "app/BotBoard.h"

namespace KorrinMirthbay {

class SlotGrid {
public:
  explicit SlotGrid(const BotBoard& board);

  struct Touch {
    std::int32_t Row = -1;
    std::int32_t Column = -1;
    float Overlap = 0.0f;
  };
  // The piece the board's shot centred at p overlaps deepest; of equal overlaps the first in
  // row order. Row -1 when it overlaps none.
  Touch Deepest(engine::Vector2 p) const;

private:
  struct Entry {
    std::int32_t Row = 0;
    std::int32_t Column = 0;
    engine::Vector2 Position;
    float Radius = 0.0f;
  };
  std::int32_t CellOf(float value, float origin, std::int32_t count) const;

  float shotRadius = 0.0f;
  float cell = 1.0f;
  float minX = 0.0f;
  float minY = 0.0f;
  std::int32_t width = 0;
  std::int32_t height = 0;
  // Entries of cell i are entries[starts[i] .. starts[i + 1]), each cell in row order.
  std::vector<std::uint32_t> starts;
  std::vector<Entry> entries;
};

}  // namespace KorrinMirthbay
