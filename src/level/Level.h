#pragma once
// The board of a level while it is played: offset rows, row 0 at the top; even rows hold Columns
// slots, odd rows one fewer and sit half a tile to the right. The grid only refers to pieces;
// they belong to their pools.
#include <cstdint>
#include <string>
#include <vector>

namespace KorrinMirthbay {

class Bubble;

class Level {
public:
  Level(std::int32_t rows, std::int32_t columns);

  // Tiles[row][column]; after construction Rows + 1 rows, the last a spare row below the grid
  // where a shot can come to rest. Rows appended below the initial grid are Columns wide.
  std::vector<std::vector<Bubble*>> Tiles;
  std::int32_t Rows = 0;
  std::int32_t Columns = 0;

  // The piece at a slot in play, or none: out-of-range rows, columns beyond the width of the
  // row's parity and the spare row all read as empty.
  Bubble* GetTile(std::int32_t row, std::int32_t column) const;
  // True when the column is inside the width of the row's parity; the row is not examined.
  bool IsValidTile(std::int32_t row, std::int32_t column) const;
  // Width of a row of the given parity (row -1 counts as odd).
  std::int32_t RowWidth(std::int32_t row) const { return (row & 1) != 0 ? oddWidth : evenWidth; }
  // Grows the grid by one row of Columns slots; Rows becomes the number of rows in Tiles.
  void AddBottomRow();
  // The lowest row in play holding a piece, or -1 when every row in play is empty.
  std::int32_t GetGround() const;
  // "X" for an occupied slot, "O" for an empty one, one line per row of Tiles (spare included).
  std::string ToString() const;

private:
  std::int32_t evenWidth = 0;
  std::int32_t oddWidth = 0;
};

}  // namespace KorrinMirthbay
