#pragma once
// The same-colour and island searches of LevelUtils on a padded slot table. A cell keeps one
// byte, the piece's code (empty, a piece of no colour, or its colour) with the search's mark on
// top, and the piece GetTile reads there, so that a neighbour costs one byte compare instead of
// bounds checks, a virtual call and a set lookup. Each row is stored half a row step further
// left than the one above it, which makes the six neighbours the same six index steps on every
// row, whatever its parity. The match search fills a row the first time it looks at it; the
// island search fills them all. The table and the work stacks are kept per thread and reused; a
// search takes a fresh stamp instead of clearing. It answers only for boards whose pieces sit in
// the slots they name (Row and Column match their place in Tiles); for anything else it gives
// up (nullopt) and the caller runs the general search, which gives the same answer on a board
// in order.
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

  // Everything a search works in, sized to the board's cells and reused by the next search.
  struct Table {
    std::vector<Bubble*> pieces;       // what GetTile reads at each occupied cell
    std::vector<std::uint8_t> states;  // every cell: code and mark
    std::vector<std::uint32_t> rowStamps;
    std::vector<std::uint32_t> frames;  // the group search's steps: cell and next neighbour
    std::vector<std::uint32_t> cells;   // the island search's stack
    std::vector<Bubble*> found;         // a group or an island as it is found
    std::vector<std::uint8_t> hidden;   // per row: whether it holds pieces GetTile cannot see
  };

private:
  // Makes the table's row (row -1 up to one past the grid) current; false when a piece in it
  // names another slot, or has a colour too large for the byte.
  bool Ready(std::int32_t row) { return table.rowStamps[static_cast<std::size_t>(row) + 1] == stamp || FillRow(row); }
  bool FillRow(std::int32_t row);
  // Fills every row for the island search (codes without colours) and checks every piece of the
  // grid, those GetTile cannot see included; false when one names another slot.
  bool FillAll();
  // How many slots of the row GetTile shows.
  std::size_t Shown(std::int32_t row) const;
  // Row -1 starts at cell 0; a row starts `width` cells after the one above it, one fewer
  // after an odd row.
  std::uint32_t IndexOf(std::int32_t row, std::int32_t column) const {
    return static_cast<std::uint32_t>((row + 1) * static_cast<std::int32_t>(width) - (row >> 1) + column);
  }
  bool Fits(std::int32_t row, std::int32_t column) const;
  // Marks every piece joined to the one at `start` (and `start`, which may be a piece the table
  // does not show); with `record`, lists them in the order popped from the search stack.
  // The group of the colour from the start (marked and listed already), in depth-first order,
  // listed after the start; how many, or 0 when a row the search reaches is not in order. With
  // `loose`, the start is in no cell its neighbours see.
  template <bool loose>
  std::size_t Group(std::uint32_t startIndex, std::uint8_t colour);
  template <bool record>
  std::size_t Island(std::uint32_t start, Bubble* first);

  const Level& level;
  std::uint32_t width = 0;  // the row step: the widest row, a column left of it and two right
  std::uint32_t stamp = 0;
  bool indexable = false;  // small enough for the table's numbering
  Table table;
  Table& home;
};

}  // namespace KorrinMirthbay
