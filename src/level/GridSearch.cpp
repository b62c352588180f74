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

// A cell's byte: its code in the low bits (empty, a piece of no colour, or a colour), and the
// search's mark on top. A colour too large for the code leaves the board to the general search.
constexpr std::uint8_t kEmpty = 0;
constexpr std::uint8_t kNoColour = 1;
constexpr std::uint8_t kFirstColour = 2;
constexpr std::uint8_t kTooLarge = 0x7f;
constexpr std::uint8_t kCodeBits = 0x7f;
constexpr std::uint8_t kHeld = 0x80;

std::uint8_t CodeOf(const std::optional<ColorBubbleType>& colour) {
  if (!colour) return kNoColour;
  const auto value = static_cast<std::int32_t>(*colour);
  return value >= 0 && value < kTooLarge - kFirstColour ? static_cast<std::uint8_t>(value + kFirstColour) : kTooLarge;
}

// One step of the same-colour search: a piece's cell and the neighbours still to enter, as bits
// in neighbour order.
struct MatchFrame {
  std::uint32_t index = 0;
  std::uint8_t left = 0;
  std::uint8_t parity = 0;
};

thread_local GridSearch::Table spareTable;
thread_local std::uint32_t lastStamp = 0;
thread_local std::vector<MatchFrame> matchFrames;
thread_local std::vector<std::uint32_t> islandStack;
thread_local std::vector<Bubble*> islandMembers;

}  // namespace

GridSearch::GridSearch(const Level& level_) : level(level_), table(std::move(spareTable)), home(spareTable) {
  std::size_t widest = 0;
  for (const auto& row : level.Tiles) widest = std::max(widest, row.size());
  width = static_cast<std::uint32_t>(widest + 2);
  const std::size_t rows = level.Tiles.size() + 2;
  if (table.pieces.size() < rows * width) {
    table.pieces.resize(rows * width);
    table.states.resize(rows * width);
  }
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
  Bubble** const pieces = table.pieces.data() + IndexOf(row, -1);
  std::uint8_t* const states = table.states.data() + IndexOf(row, -1);
  std::fill(pieces, pieces + width, nullptr);
  std::fill(states, states + width, kEmpty);
  // Level::GetTile's reading: rows out of play and columns past the row's parity read as empty.
  if (row < 0 || row >= level.Rows || static_cast<std::size_t>(row) >= level.Tiles.size()) return true;
  const auto& tiles = level.Tiles[static_cast<std::size_t>(row)];
  const std::size_t shown = std::min(tiles.size(), static_cast<std::size_t>(std::max(level.RowWidth(row), 0)));
  for (std::size_t c = 0; c < shown; ++c) {
    Bubble* piece = tiles[c];
    if (!piece) continue;
    if (piece->Row != row || piece->Column != static_cast<std::int32_t>(c)) return false;
    const std::uint8_t code = withColours ? CodeOf(piece->MatchColor()) : kNoColour;
    if (code == kTooLarge) return false;
    pieces[c + 1] = piece;
    states[c + 1] = code;
  }
  return true;
}

std::optional<std::vector<Bubble*>> GridSearch::Matches(Bubble& start) {
  const std::uint8_t colour = CodeOf(start.MatchColor());
  if (colour == kNoColour || colour == kTooLarge || !Fits(start.Row, start.Column)) return std::nullopt;
  withColours = true;
  const std::uint32_t startIndex = IndexOf(start.Row, start.Column);
  if (!Ready(start.Row)) return std::nullopt;
  // The start is held through its cell when the grid stores it there, else (a shot in flight)
  // through a flag of its own.
  const auto& startRow = level.Tiles[static_cast<std::size_t>(start.Row)];
  const bool startStored = static_cast<std::size_t>(start.Column) < startRow.size() &&
                           startRow[static_cast<std::size_t>(start.Column)] == &start;
  bool startLooseHeld = false;
  Bubble* const* const pieces = table.pieces.data();
  std::uint8_t* const states = table.states.data();
  // Holds the piece; false when it was held already.
  auto hold = [&](Bubble* piece, std::uint32_t index) {
    if (piece == &start && !startStored) return !std::exchange(startLooseHeld, true);
    if (states[index] & kHeld) return false;
    states[index] |= kHeld;
    return true;
  };

  std::vector<Bubble*> matched;
  Scratch<MatchFrame> lent(matchFrames);
  std::vector<MatchFrame>& stack = *lent;
  // Enters the step for one piece: its neighbours of its colour, in neighbour order; with none
  // the step ends at once, otherwise the piece joins the group. False when the board is not in
  // order.
  auto enter = [&, states, colour](Bubble* piece, std::uint32_t index) {
    const std::int32_t row = piece->Row;
    if (!Ready(row - 1) || !Ready(row + 1)) return false;
    const auto parity = static_cast<std::uint8_t>(row & 1);
    const auto& steps = offsets[parity];
    unsigned same = 0;
    unsigned left = 0;
#pragma GCC unroll 6
    for (std::size_t k = 0; k < 6; ++k) {
      const std::uint8_t state = states[static_cast<std::ptrdiff_t>(index) + steps[k]];
      const unsigned match = (state & kCodeBits) == colour ? 1u : 0u;
      same |= match;
      // One held already stays held: the step would pass it by when it got there.
      left |= (match & ~(static_cast<unsigned>(state) >> 7)) << k;
    }
    if (same == 0) return true;
    if (hold(piece, index)) matched.push_back(piece);
    if (left != 0) stack.push_back({index, static_cast<std::uint8_t>(left), parity});
    return true;
  };

  if (!enter(&start, startIndex)) return std::nullopt;
  while (!stack.empty()) {
    MatchFrame& frame = stack.back();
    if (frame.left == 0) {
      stack.pop_back();
      continue;
    }
    const auto k = static_cast<std::size_t>(__builtin_ctz(frame.left));
    frame.left = static_cast<std::uint8_t>(frame.left & (frame.left - 1));
    const auto next = static_cast<std::uint32_t>(static_cast<std::ptrdiff_t>(frame.index) + offsets[frame.parity][k]);
    // Held is tested when the step reaches the neighbour, as deeper steps may have added it.
    if (!(states[next] & kHeld) && !enter(pieces[next], next)) return std::nullopt;
  }
  if (hold(&start, startIndex)) matched.push_back(&start);
  return matched;
}

std::optional<std::vector<std::vector<Bubble*>>> GridSearch::FloatingIslands() {
  std::vector<std::vector<Bubble*>> floating;
  Scratch<std::uint32_t> lentStack(islandStack);
  Scratch<Bubble*> lentIsland(islandMembers);
  std::vector<std::uint32_t>& stack = *lentStack;
  std::vector<Bubble*>& island = *lentIsland;
  Bubble* const* const pieces = table.pieces.data();
  std::uint8_t* const states = table.states.data();
  for (std::size_t r = 0; r < level.Tiles.size(); ++r) {
    const auto& tiles = level.Tiles[r];
    const auto row = static_cast<std::int32_t>(r);
    if (!Ready(row)) return std::nullopt;
    for (std::size_t c = 0; c < tiles.size(); ++c) {
      Bubble* bubble = tiles[c];
      if (!bubble) continue;
      // Pieces GetTile cannot see (the spare row, past the row's parity) are checked here.
      if (bubble->Row != row || bubble->Column != static_cast<std::int32_t>(c)) return std::nullopt;
      const std::uint32_t start = IndexOf(row, static_cast<std::int32_t>(c));
      if (states[start] & kHeld) continue;
      island.clear();
      bool hangsFromTop = false;
      states[start] |= kHeld;
      stack.push_back(start);
      while (!stack.empty()) {
        const std::uint32_t current = stack.back();
        stack.pop_back();
        // The first piece may be one the table does not show (past its row's parity).
        island.push_back(current == start ? bubble : pieces[current]);
        // A cell reached holds a piece in the slot it names: its table row is its row.
        const auto at = static_cast<std::int32_t>(current / width) - 1;
        hangsFromTop = hangsFromTop || at == 0;
        if (!Ready(at - 1) || !Ready(at + 1)) return std::nullopt;
        const auto& steps = offsets[static_cast<std::size_t>(at & 1)];
#pragma GCC unroll 6
        for (std::size_t k = 0; k < 6; ++k) {
          const auto next = static_cast<std::uint32_t>(static_cast<std::ptrdiff_t>(current) + steps[k]);
          if (states[next] != kEmpty && (states[next] & kHeld) == 0) {
            states[next] |= kHeld;
            stack.push_back(next);
          }
        }
      }
      if (!hangsFromTop) floating.emplace_back(island.begin(), island.end());
    }
  }
  return floating;
}

}  // namespace KorrinMirthbay
