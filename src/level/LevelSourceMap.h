#pragma once
// Where the parts of a level text were found, for tools that report problems by line and
// column. Positions are 1-based; 0 means the part was not in the text.
#include <array>
#include <vector>

#include "level/LevelRow.h"

namespace KorrinMirthbay {

struct LevelSourceMap {
  struct Position {
    int Line = 0;
    int Column = 0;
  };

  Position Mode;
  Position SizeColumns;
  Position SizeRows;
  Position LimitBubbles;
  std::array<Position, 3> Stars;
  // The row that ended the grid, when there was one.
  Position TerminatingRow;
  // One entry per accepted tile row: where each of its ten positions came from.
  std::vector<std::array<Position, LevelRow::kMaxColumns>> Tiles;
  // The last line of the text that was read.
  int LastLine = 0;
};

}  // namespace KorrinMirthbay
