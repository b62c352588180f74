#include "level/GridSearch.h"

#include <algorithm>
#include <array>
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

// The row step of the neighbour before the k-th.
constexpr std::array<std::int32_t, 7> kRowStepAfter{0, -1, -1, 0, 0, 1, 1};

// Which neighbour from the `from`-th on is the first whose byte is `code` (an unmarked piece of
// that code): one past its place in the fixed order (1 to 6), or 0 when there is none.
[[gnu::always_inline]] inline std::uint32_t NextOfColour(const std::uint8_t* cell, std::ptrdiff_t width,
                                                         std::uint8_t code, std::uint32_t from) {
  const std::uint8_t* up = cell - width;
  const std::uint8_t* down = cell + width;
  switch (from) {
    case 0:
      if (up[0] == code) return 1;
      [[fallthrough]];
    case 1:
      if (up[1] == code) return 2;
      [[fallthrough]];
    case 2:
      if (cell[-1] == code) return 3;
      [[fallthrough]];
    case 3:
      if (cell[1] == code) return 4;
      [[fallthrough]];
    case 4:
      if (down[-1] == code) return 5;
      [[fallthrough]];
    case 5:
      if (down[0] == code) return 6;
      [[fallthrough]];
    default: return 0;
  }
}

// Whether any neighbour holds a piece of the code, marked or not.
bool HasNeighbourOfColour(const std::uint8_t* states, std::uint32_t index, std::uint32_t width, std::uint8_t code) {
  const Around around(index, width);
  bool same = false;
  for (std::size_t k = 0; k < 6; ++k) same = same || (states[around[k]] & kCodeBits) == code;
  return same;
}

// Empties the cells from `first` to the next row: a few on the usual boards, set one by one
// rather than through a call.
void ClearTail(std::uint8_t* first, std::uint8_t* end) {
  switch (end - first) {
    case 4: first[3] = kEmpty; [[fallthrough]];
    case 3: first[2] = kEmpty; [[fallthrough]];
    case 2: first[1] = kEmpty; [[fallthrough]];
    case 1: first[0] = kEmpty; [[fallthrough]];
    case 0: break;
    default: std::fill(first, end, kEmpty);
  }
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
  const std::size_t rows = level.Tiles.size() + 2;
  // A step keeps its cell and next neighbour in 32 bits.
  indexable = widest < (std::size_t{1} << 20) && rows * (widest + 3) < (std::size_t{1} << 29);
  if (!indexable) return;
  width = static_cast<std::uint32_t>(widest + 3);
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
  return indexable && row >= 0 && static_cast<std::size_t>(row) < level.Tiles.size() && column >= 0 &&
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
    Bubble* const* const tiles = level.Tiles[static_cast<std::size_t>(row)].data();
    for (std::size_t c = 0; c < shown; ++c) {
      Bubble* piece = tiles[c];
      std::uint8_t code = kEmpty;
      if (piece) {
        if (piece->Row != row || piece->Column != static_cast<std::int32_t>(c)) return false;
        code = CodeOf(piece->MatchColor());
        if (code == kTooLarge) return false;
        pieces[c + 1] = piece;
      }
      states[c + 1] = code;
    }
  }
  states[0] = kEmpty;
  ClearTail(states + shown + 1, table.states.data() + IndexOf(row + 1, -1));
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
    ClearTail(states + shown + 1, table.states.data() + IndexOf(row + 1, -1));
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
  const std::size_t count = startSeen ? Group<false>(startIndex, colour) : Group<true>(startIndex, colour);
  if (count == 0) return std::nullopt;
  return std::vector<Bubble*>(found, found + count);
}

template <bool loose>
std::size_t GridSearch::Group(std::uint32_t startIndex, std::uint8_t colour) {
  std::uint8_t* const states = table.states.data();
  Bubble* const* const pieces = table.pieces.data();
  std::uint32_t* const bottom = table.frames.data();
  Bubble** const first = table.found.data();
  const auto step = static_cast<std::ptrdiff_t>(width);
  // The step to the neighbour before the k-th.
  const std::array<std::ptrdiff_t, 7> toNeighbour{0, -step, 1 - step, -1, 1, step - 1, step};
  // Depth first, neighbours in their fixed order: a step resumes at the neighbour after the one
  // it went into. The current step stays in `cell` and `k`; the stack keeps the steps below
  // it, each as its cell and next neighbour in one number.
  std::uint32_t* top = bottom;
  Bubble** found = first + 1;
  std::uint8_t* cell = states + startIndex;
  std::uint32_t k = NextOfColour(cell, step, colour, 0);
  for (;;) {
    while (k == 0) {
      if (top == bottom) return static_cast<std::size_t>(found - first);
      const std::uint32_t frame = *--top;
      cell = states + (frame >> 3);
      k = NextOfColour(cell, step, colour, frame & 7u);
    }
    std::uint8_t* const next = cell + toNeighbour[k];
    Bubble* const piece = pieces[next - states];
    // The rows around a piece are ready; a step up or down needs the one beyond (a piece in the
    // table sits in the row it names).
    const std::int32_t rise = kRowStepAfter[k];
    if (rise != 0 && !Ready(piece->Row + rise)) return 0;
    if constexpr (loose) {
      if (top == bottom && !HasNeighbourOfColour(states, static_cast<std::uint32_t>(next - states), width, colour)) {
        k = NextOfColour(cell, step, colour, k);
        continue;
      }
    }
    *next |= kHeld;
    *found++ = piece;
    *top++ = (static_cast<std::uint32_t>(cell - states) << 3) | k;
    cell = next;
    k = NextOfColour(cell, step, colour, 0);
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
  if (!indexable || !FillAll()) return std::nullopt;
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
