#pragma once
// The same-colour and island searches of LevelUtils on a padded slot table: a row of the table
// is filled from the grid the first time a search looks at it (the piece GetTile reads at each
// slot), and each cell then keeps one byte, the piece's colour (asked as the row is filled) and
// whether the search holds it, so that a neighbour costs an index and a byte instead of bounds
// checks, a virtual call and a set lookup. The table is kept per thread and reused; a search
// takes a fresh stamp instead of clearing. It answers only for boards whose pieces sit in the
// slots they name (Row and Column match their place in Tiles); for anything else it gives up
// (nullopt) and the caller runs the general search, which gives the same answer on a board in
// order.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace KorrinMirthbay {

class Bubble;
class Level;

class GridSearch {
public:
  explicit GridSearch(const Level& level);
  ~GridSearch();
  GridSearch(const GridSearch&) = delete;
  GridSearch& operator=(const GridSearch&) = delete;

  // LevelUtils::GetMatches for a colour bubble (MatchColor set), or nullopt.
  std::optional<std::vector<Bubble*>> Matches(Bubble& colorBubble);
  // LevelUtils::FindFloatingIslands, or nullopt.
  std::optional<std::vector<std::vector<Bubble*>>> FloatingIslands();

  struct Table {
    std::vector<Bubble*> pieces;       // what GetTile reads at each slot: (row + 1) * width + column + 1
    std::vector<std::uint8_t> states;  // the same cells: colour code and held mark
    std::vector<std::uint32_t> rowStamps;
  };

private:
  // Makes the table's row (row -1 up to one past the grid) current; false when a piece in it
  // names another slot, or has a colour too large for the byte.
  bool Ready(std::int32_t row) { return table.rowStamps[static_cast<std::size_t>(row) + 1] == stamp || FillRow(row); }
  bool FillRow(std::int32_t row);
  std::uint32_t IndexOf(std::int32_t row, std::int32_t column) const {
    return static_cast<std::uint32_t>(row + 1) * width + static_cast<std::uint32_t>(column + 1);
  }
  bool Fits(std::int32_t row, std::int32_t column) const;

  const Level& level;
  std::uint32_t width = 0;  // padded: the widest row plus a column each side
  std::uint32_t stamp = 0;
  bool withColours = false;  // the island search needs only whether a slot holds a piece
  // The six neighbours in LevelUtils' order as steps through the table, by row parity.
  std::array<std::array<std::ptrdiff_t, 6>, 2> offsets{};
  Table table;
  Table& home;
};

}  // namespace KorrinMirthbay
