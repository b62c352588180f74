#include "level/GridSearch.h"

#include <algorithm>
#include <utility>

#include "level/Bubble.h"
#include "level/Level.h"

namespace KorrinMirthbay {

namespace {

// A cell's byte: its code in the low bits (empty, a piece of no colour, or a colour), and the
// search's mark on top, so that "an unmarked piece of this code" is one compare. A colour too
// large for the code leaves the board to the general search.
constexpr std::uint8_t kEmpty = 0;
constexpr std::uint8_t kNoColour = 1;
constexpr std::uint8_t kFirstColour = 2;
constexpr std::uint8_t kTooLarge = 0x7f;
constexpr std::uint8_t kCodeBits = 0x7f;
constexpr std::uint8_t kHeld = 0x80;
constexpr std::uint32_t kNoCell = ~0u;

std::uint8_t CodeOf(const std::optional<ColorBubbleType>& colour) {
  if (!colour) return kNoColour;
  const auto value = static_cast<std::int32_t>(*colour);
  return value >= 0 && value < kTooLarge - kFirstColour ? static_cast<std::uint8_t>(value + kFirstColour) : kTooLarge;
}

// The six neighbours of a cell in LevelUtils' fixed order (upper left, upper right, left,
// right, lower left, lower right): with each row stored half a step left of the one above, the
// same steps on every row.
struct Around {
  Around(std::uint32_t index, std::uint32_t width) : up(index - width), at(index), down(index + width) {}
  std::uint32_t operator[](std::size_t k) const {
    switch (k) {
      case 0: return up;
      case 1: return up + 1;
      case 2: return at - 1;
      case 3: return at + 1;
      case 4: return down - 1;
      default: return down;
    }
  }
  std::uint32_t up;
  std::uint32_t at;
  std::uint32_t down;
};

// The first neighbour from the k-th on whose byte is `code` (an unmarked piece of that code),
// with k moved past it; kNoCell when there is none.
[[gnu::always_inline]] inline std::uint32_t NextOfColour(const std::uint8_t* states, std::uint32_t index,
                                                         std::uint32_t width, std::uint8_t code, std::uint32_t& k) {
  const Around around(index, width);
  switch (k) {
    case 0:
      if (states[around.up] == code) {
        k = 1;
        return around.up;
      }
      [[fallthrough]];
    case 1:
      if (states[around.up + 1] == code) {
        k = 2;
        return around.up + 1;
      }
      [[fallthrough]];
    case 2:
      if (states[around.at - 1] == code) {
        k = 3;
        return around.at - 1;
      }
      [[fallthrough]];
    case 3:
      if (states[around.at + 1] == code) {
        k = 4;
        return around.at + 1;
      }
      [[fallthrough]];
    case 4:
      if (states[around.down - 1] == code) {
        k = 5;
        return around.down - 1;
      }
      [[fallthrough]];
    case 5:
      if (states[around.down] == code) {
        k = 6;
        return around.down;
      }
      [[fallthrough]];
    default: k = 6; return kNoCell;
  }
}

// Whether any neighbour holds a piece of the code, marked or not.
bool HasNeighbourOfColour(const std::uint8_t* states, std::uint32_t index, std::uint32_t width, std::uint8_t code) {
  const Around around(index, width);
  bool same = false;
  for (std::size_t k = 0; k < 6; ++k) same = same || (states[around[k]] & kCodeBits) == code;
  return same;
}

template <class T>
T* Sized(std::vector<T>& items, std::size_t size) {
  if (items.size() < size) items.resize(size);
  return items.data();
}

thread_local GridSearch::Table spareTable;
thread_local std::uint32_t lastStamp = 0;

}  // namespace

GridSearch::GridSearch(const Level& level_) : level(level_), table(std::move(spareTable)), home(spareTable) {
  std::size_t widest = 0;
  for (const auto& row : level.Tiles) widest = std::max(widest, row.size());
  width = static_cast<std::uint32_t>(widest + 3);
  const std::size_t rows = level.Tiles.size() + 2;
  Sized(table.pieces, rows * width);
  Sized(table.states, rows * width);
  if (table.rowStamps.size() < rows) table.rowStamps.resize(rows, 0);
  if (++lastStamp == 0) {
    std::fill(table.rowStamps.begin(), table.rowStamps.end(), 0);
    lastStamp = 1;
  }
  stamp = lastStamp;
}

GridSearch::~GridSearch() { home = std::move(table); }

bool GridSearch::Fits(std::int32_t row, std::int32_t column) const {
  return row >= 0 && static_cast<std::size_t>(row) < level.Tiles.size() && column >= 0 &&
         static_cast<std::uint32_t>(column) + 3 < width;
}

std::size_t GridSearch::Shown(std::int32_t row) const {
  // Level::GetTile's reading: rows out of play and columns past the row's parity read as empty.
  if (row < 0 || row >= level.Rows || static_cast<std::size_t>(row) >= level.Tiles.size()) return 0;
  return std::min(level.Tiles[static_cast<std::size_t>(row)].size(),
                  static_cast<std::size_t>(std::max(level.RowWidth(row), 0)));
}

bool GridSearch::FillRow(std::int32_t row) {
  table.rowStamps[static_cast<std::size_t>(row) + 1] = stamp;
  Bubble** const pieces = table.pieces.data() + IndexOf(row, -1);
  std::uint8_t* const states = table.states.data() + IndexOf(row, -1);
  const std::size_t shown = Shown(row);
  if (shown != 0) {
    const auto& tiles = level.Tiles[static_cast<std::size_t>(row)];
    for (std::size_t c = 0; c < shown; ++c) {
      Bubble* piece = tiles[c];
      if (!piece) {
        states[c + 1] = kEmpty;
        continue;
      }
      if (piece->Row != row || piece->Column != static_cast<std::int32_t>(c)) return false;
      const std::uint8_t code = CodeOf(piece->MatchColor());
      if (code == kTooLarge) return false;
      pieces[c + 1] = piece;
      states[c + 1] = code;
    }
  }
  states[0] = kEmpty;
  std::fill(states + shown + 1, table.states.data() + IndexOf(row + 1, -1), kEmpty);
  return true;
}

bool GridSearch::FillAll() {
  const auto rows = static_cast<std::int32_t>(level.Tiles.size());
  std::uint8_t* const hidden = Sized(table.hidden, level.Tiles.size());
  for (std::int32_t row = -1; row <= rows; ++row) {
    Bubble** const pieces = table.pieces.data() + IndexOf(row, -1);
    std::uint8_t* const states = table.states.data() + IndexOf(row, -1);
    const std::size_t shown = Shown(row);
    if (row >= 0 && row < rows) {
      const auto& tiles = level.Tiles[static_cast<std::size_t>(row)];
      for (std::size_t c = 0; c < shown; ++c) {
        Bubble* piece = tiles[c];
        if (!piece) {
          states[c + 1] = kEmpty;
          continue;
        }
        if (piece->Row != row || piece->Column != static_cast<std::int32_t>(c)) return false;
        pieces[c + 1] = piece;
        states[c + 1] = kNoColour;
      }
      std::uint8_t holdsHidden = 0;
      for (std::size_t c = shown; c < tiles.size(); ++c) {
        const Bubble* piece = tiles[c];
        if (!piece) continue;
        if (piece->Row != row || piece->Column != static_cast<std::int32_t>(c)) return false;
        holdsHidden = 1;
      }
      hidden[row] = holdsHidden;
    }
    states[0] = kEmpty;
    std::fill(states + shown + 1, table.states.data() + IndexOf(row + 1, -1), kEmpty);
  }
  return true;
}

std::optional<std::vector<Bubble*>> GridSearch::Matches(Bubble& start) {
  const std::uint8_t colour = CodeOf(start.MatchColor());
  if (colour == kNoColour || colour == kTooLarge || !Fits(start.Row, start.Column)) return std::nullopt;
  if (!Ready(start.Row - 1) || !Ready(start.Row) || !Ready(start.Row + 1)) return std::nullopt;
  const std::uint32_t startIndex = IndexOf(start.Row, start.Column);
  // A piece with no neighbour of its colour has no group but itself.
  if (!HasNeighbourOfColour(table.states.data(), startIndex, width, colour)) return std::vector<Bubble*>{&start};
  const std::size_t cells = table.states.size() + 1;
  Sized(table.frames, cells);
  Bubble** const found = Sized(table.found, cells);
  found[0] = &start;
  // The start is marked through its cell when the grid stores it there. A shot in flight, or a
  // piece GetTile cannot see, is no neighbour of the pieces around it: the search never comes
  // back to it, and a piece it reaches joins the group only with a neighbour of the colour of
  // its own.
  const auto& startRow = level.Tiles[static_cast<std::size_t>(start.Row)];
  const auto column = static_cast<std::size_t>(start.Column);
  const bool startStored = column < startRow.size() && startRow[column] == &start;
  const bool startSeen = startStored && column < Shown(start.Row);
  if (startStored) table.states[startIndex] |= kHeld;
  const std::size_t count =
      startSeen ? Group<false>(startIndex, start.Row, colour) : Group<true>(startIndex, start.Row, colour);
  if (count == 0) return std::nullopt;
  return std::vector<Bubble*>(found, found + count);
}

template <bool loose>
std::size_t GridSearch::Group(std::uint32_t startIndex, std::int32_t startRow, std::uint8_t colour) {
  std::uint8_t* const states = table.states.data();
  Bubble* const* const pieces = table.pieces.data();
  MatchFrame* const frames = table.frames.data();
  Bubble** const found = table.found.data();
  const std::uint32_t step = width;
  std::size_t count = 1;
  // Depth first, neighbours in their fixed order: a step resumes at the neighbour after the one
  // it went into. The current step stays in `index`, `row` and `k`; the stack keeps the steps
  // below it.
  std::size_t depth = 0;
  std::uint32_t index = startIndex;
  std::int32_t row = startRow;
  std::uint32_t k = 0;
  std::uint32_t next = NextOfColour(states, index, step, colour, k);
  for (;;) {
    while (next == kNoCell) {
      if (depth == 0) return count;
      --depth;
      index = frames[depth].index;
      row = frames[depth].row;
      k = frames[depth].next;
      next = NextOfColour(states, index, step, colour, k);
    }
    // The rows around a piece are ready; a step up or down needs the one beyond.
    const std::int32_t nextRow = k <= 2 ? row - 1 : k >= 5 ? row + 1 : row;
    if (nextRow != row && !Ready(nextRow + (nextRow - row))) return 0;
    if constexpr (loose) {
      if (depth == 0 && !HasNeighbourOfColour(states, next, step, colour)) {
        next = NextOfColour(states, index, step, colour, k);
        continue;
      }
    }
    states[next] |= kHeld;
    found[count++] = pieces[next];
    frames[depth++] = {index, row, k};
    index = next;
    row = nextRow;
    k = 0;
    next = NextOfColour(states, index, step, colour, k);
  }
}

template <bool record>
std::size_t GridSearch::Island(std::uint32_t start, Bubble* first) {
  std::uint32_t* const stack = table.cells.data();
  Bubble** const found = table.found.data();
  Bubble** const pieces = table.pieces.data();
  std::uint8_t* const states = table.states.data();
  // The first piece may be one the table does not show (past its row's parity).
  pieces[start] = first;
  states[start] |= kHeld;
  std::size_t depth = 0;
  std::size_t count = 0;
  stack[depth++] = start;
  while (depth != 0) {
    const std::uint32_t current = stack[--depth];
    if constexpr (record) found[count++] = pieces[current];
    const Around around(current, width);
#pragma GCC unroll 6
    for (std::size_t k = 0; k < 6; ++k) {
      const std::uint32_t next = around[k];
      if (states[next] == kNoColour) {
        states[next] = kNoColour | kHeld;
        stack[depth++] = next;
      }
    }
  }
  return count;
}

std::optional<std::vector<std::vector<Bubble*>>> GridSearch::FloatingIslands() {
  if (!FillAll()) return std::nullopt;
  const std::size_t cells = table.states.size() + 1;
  Sized(table.cells, cells);
  Sized(table.found, cells);
  std::vector<std::vector<Bubble*>> floating;
  const std::uint8_t* const states = table.states.data();
  const auto rows = static_cast<std::int32_t>(level.Tiles.size());
  // Rows are taken from the top, so an island reaching row 0 starts there: every island found
  // later floats.
  auto take = [&](std::int32_t row, std::uint32_t start, Bubble* first) {
    if (row == 0) {
      Island<false>(start, first);
    } else {
      const std::size_t count = Island<true>(start, first);
      floating.emplace_back(table.found.data(), table.found.data() + count);
    }
  };
  for (std::int32_t row = 0; row < rows; ++row) {
    const std::size_t shown = Shown(row);
    const std::uint32_t first = IndexOf(row, 0);
    for (std::uint32_t at = first; at < first + shown; ++at) {
      if (states[at] == kNoColour) take(row, at, table.pieces[at]);
    }
    if (!table.hidden[static_cast<std::size_t>(row)]) continue;
    // Then the pieces GetTile cannot see (the spare row, past the row's parity), in column order.
    const auto& tiles = level.Tiles[static_cast<std::size_t>(row)];
    for (std::size_t c = shown; c < tiles.size(); ++c) {
      const std::uint32_t at = IndexOf(row, static_cast<std::int32_t>(c));
      if (tiles[c] && !(states[at] & kHeld)) take(row, at, tiles[c]);
    }
  }
  return floating;
}

}  // namespace KorrinMirthbay
