#include "level/GridSearch.h"

#include <algorithm>
#include <utility>

#include "level/Bubble.h"
#include "level/Level.h"
#include "level/Scratch.h"

namespace KorrinMirthbay {

namespace {

// The six neighbours in LevelUtils' fixed order, by row parity: row step and column step.
constexpr std::array<std::int32_t, 6> kRowStep{-1, -1, 0, 0, 1, 1};
constexpr std::array<std::array<std::int32_t, 6>, 2> kColumnStep{{{-1, 0, -1, 1, -1, 0}, {0, 1, -1, 1, 0, 1}}};

// A cell's colour: not asked yet, no colour, a colour kept in the byte, or one too large for it
// (asked again each time).
constexpr std::uint8_t kNotAsked = 0;
constexpr std::uint8_t kNoColour = 1;
constexpr std::uint8_t kFirstColour = 2;
constexpr std::uint8_t kAskAgain = 255;

std::uint8_t CodeOf(const std::optional<ColorBubbleType>& colour) {
  if (!colour) return kNoColour;
  const auto value = static_cast<std::int32_t>(*colour);
  return value >= 0 && value < kAskAgain - kFirstColour ? static_cast<std::uint8_t>(value + kFirstColour) : kAskAgain;
}

// One step of the same-colour search: the cells of the neighbours still to enter.
struct MatchFrame {
  std::array<std::uint32_t, 6> same{};
  std::uint8_t count = 0;
  std::uint8_t next = 0;
};

thread_local GridSearch::Table spareTable;
thread_local std::uint32_t lastStamp = 0;
thread_local std::vector<MatchFrame> matchFrames;
thread_local std::vector<Bubble*> islandStack;
thread_local std::vector<Bubble*> islandMembers;

}  // namespace

GridSearch::GridSearch(const Level& level_) : level(level_), table(std::move(spareTable)), home(spareTable) {
  std::size_t widest = 0;
  for (const auto& row : level.Tiles) widest = std::max(widest, row.size());
  width = static_cast<std::uint32_t>(widest + 2);
  const std::size_t rows = level.Tiles.size() + 2;
  if (table.cells.size() < rows * width) table.cells.resize(rows * width);
  if (table.rowStamps.size() < rows) table.rowStamps.resize(rows, 0);
  if (++lastStamp == 0) {
    std::fill(table.rowStamps.begin(), table.rowStamps.end(), 0);
    lastStamp = 1;
  }
  stamp = lastStamp;
  const auto up = static_cast<std::ptrdiff_t>(width);
  for (std::size_t parity = 0; parity < 2; ++parity) {
    for (std::size_t k = 0; k < 6; ++k) offsets[parity][k] = kRowStep[k] * up + kColumnStep[parity][k];
  }
}

GridSearch::~GridSearch() { home = std::move(table); }

bool GridSearch::Fits(std::int32_t row, std::int32_t column) const {
  return row >= 0 && static_cast<std::size_t>(row) < level.Tiles.size() && column >= 0 &&
         static_cast<std::uint32_t>(column) + 2 < width;
}

bool GridSearch::FillRow(std::int32_t row) {
  table.rowStamps[static_cast<std::size_t>(row) + 1] = stamp;
  Cell* const cells = table.cells.data() + IndexOf(row, -1);
  std::fill(cells, cells + width, Cell{});
  // Level::GetTile's reading: rows out of play and columns past the row's parity read as empty.
  if (row < 0 || row >= level.Rows || static_cast<std::size_t>(row) >= level.Tiles.size()) return true;
  const auto& tiles = level.Tiles[static_cast<std::size_t>(row)];
  const std::size_t shown = std::min(tiles.size(), static_cast<std::size_t>(std::max(level.RowWidth(row), 0)));
  for (std::size_t c = 0; c < shown; ++c) {
    Bubble* piece = tiles[c];
    if (piece && (piece->Row != row || piece->Column != static_cast<std::int32_t>(c))) return false;
    cells[c + 1].piece = piece;
  }
  return true;
}

bool GridSearch::SameColour(Cell& cell, std::uint8_t code) {
  if (cell.colour == code) return true;
  if (cell.colour != kNotAsked) return false;
  cell.colour = CodeOf(cell.piece->MatchColor());
  return cell.colour == code;
}

std::optional<std::vector<Bubble*>> GridSearch::Matches(Bubble& start) {
  const std::uint8_t colour = CodeOf(start.MatchColor());
  if (colour == kNoColour || colour == kAskAgain || !Fits(start.Row, start.Column)) return std::nullopt;
  const std::uint32_t startIndex = IndexOf(start.Row, start.Column);
  if (!Ready(start.Row)) return std::nullopt;
  // The start is held through its cell when the grid stores it there, else (a shot in flight)
  // through a flag of its own.
  const auto& startRow = level.Tiles[static_cast<std::size_t>(start.Row)];
  const bool startStored = static_cast<std::size_t>(start.Column) < startRow.size() &&
                           startRow[static_cast<std::size_t>(start.Column)] == &start;
  bool startLooseHeld = false;
  Cell* const cells = table.cells.data();
  auto held = [&](Bubble* piece, std::uint32_t index) -> bool& {
    return piece == &start && !startStored ? startLooseHeld : cells[index].held;
  };

  std::vector<Bubble*> matched;
  Scratch<MatchFrame> lent(matchFrames);
  std::vector<MatchFrame>& stack = *lent;
  // Enters the step for one piece: its neighbours of its colour, in neighbour order; with none
  // the step ends at once, otherwise the piece joins the group. False when the board is not in
  // order.
  auto enter = [&, cells, colour](Bubble* piece, std::uint32_t index) {
    const std::int32_t row = piece->Row;
    if (!Ready(row - 1) || !Ready(row + 1)) return false;
    const auto& steps = offsets[static_cast<std::size_t>(row & 1)];
    MatchFrame frame;
    bool sameColour = false;
#pragma GCC unroll 6
    for (std::size_t k = 0; k < 6; ++k) {
      const auto next = static_cast<std::uint32_t>(static_cast<std::ptrdiff_t>(index) + steps[k]);
      Cell& cell = cells[next];
      if (!cell.piece || !SameColour(cell, colour)) continue;
      sameColour = true;
      // One held already stays held: the step would pass it by when it got there.
      if (!cell.held) frame.same[frame.count++] = next;
    }
    if (!sameColour) return true;
    bool& pieceHeld = held(piece, index);
    if (!pieceHeld) {
      pieceHeld = true;
      matched.push_back(piece);
    }
    if (frame.count > 0) stack.push_back(frame);
    return true;
  };

  if (!enter(&start, startIndex)) return std::nullopt;
  while (!stack.empty()) {
    MatchFrame& frame = stack.back();
    if (frame.next == frame.count) {
      stack.pop_back();
      continue;
    }
    const std::uint32_t next = frame.same[frame.next++];
    // Held is tested when the step reaches the neighbour, as deeper steps may have added it.
    if (!cells[next].held && !enter(cells[next].piece, next)) return std::nullopt;
  }
  bool& startHeld = held(&start, startIndex);
  if (!startHeld) {
    startHeld = true;
    matched.push_back(&start);
  }
  return matched;
}

std::optional<std::vector<std::vector<Bubble*>>> GridSearch::FloatingIslands() {
  std::vector<std::vector<Bubble*>> floating;
  Scratch<Bubble*> lentStack(islandStack);
  Scratch<Bubble*> lentIsland(islandMembers);
  std::vector<Bubble*>& stack = *lentStack;
  std::vector<Bubble*>& island = *lentIsland;
  Cell* const cells = table.cells.data();
  for (std::size_t r = 0; r < level.Tiles.size(); ++r) {
    const auto& tiles = level.Tiles[r];
    const auto row = static_cast<std::int32_t>(r);
    if (!Ready(row)) return std::nullopt;
    for (std::size_t c = 0; c < tiles.size(); ++c) {
      Bubble* bubble = tiles[c];
      if (!bubble) continue;
      // Pieces GetTile cannot see (the spare row, past the row's parity) are checked here.
      if (bubble->Row != row || bubble->Column != static_cast<std::int32_t>(c)) return std::nullopt;
      Cell& own = cells[IndexOf(row, static_cast<std::int32_t>(c))];
      if (own.held) continue;
      island.clear();
      bool hangsFromTop = false;
      own.held = true;
      stack.push_back(bubble);
      while (!stack.empty()) {
        Bubble* current = stack.back();
        stack.pop_back();
        island.push_back(current);
        const std::int32_t at = current->Row;
        hangsFromTop = hangsFromTop || at == 0;
        if (!Ready(at - 1) || !Ready(at) || !Ready(at + 1)) return std::nullopt;
        const auto& steps = offsets[static_cast<std::size_t>(at & 1)];
        const std::uint32_t centre = IndexOf(at, current->Column);
#pragma GCC unroll 6
        for (std::size_t k = 0; k < 6; ++k) {
          Cell& cell = cells[static_cast<std::ptrdiff_t>(centre) + steps[k]];
          if (cell.piece && !cell.held) {
            cell.held = true;
            stack.push_back(cell.piece);
          }
        }
      }
      if (!hangsFromTop) floating.emplace_back(island.begin(), island.end());
    }
  }
  return floating;
}

}  // namespace KorrinMirthbay
