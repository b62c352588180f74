/*
 * Answers the geometric and connectivity questions of the offset grid: neighbours, rings,
 * same-colour groups, floating islands, empty slots and their positions. The neighbour lookups and
 * searches build on NeighbourSlots, whose fixed order also shapes the order of their results.
 * GetMatches and FindFloatingIslands ask GridSearch first and fall back on the explicit-stack
 * searches when it returns nothing. Those searches use a piece's own Row and Column to find its
 * neighbours, so these must agree with its place in Tiles.
 */
#include "level/LevelUtils.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include "core/ProgressKeys.h"
#include "level/BoardGeometry.h"
#include "level/Bubble.h"
#include "level/GridSearch.h"
#include "level/Scratch.h"

namespace KorrinMirthbay {

namespace {

struct Slot {
  std::int32_t Row;
  std::int32_t Column;
};

// Row parity by the lowest bit, so row -1 counts as odd.
bool IsOdd(std::int32_t row) { return (row & 1) != 0; }

// The six neighbour slots in their fixed order.
std::array<Slot, 6> NeighbourSlots(std::int32_t r, std::int32_t c) {
  // Odd rows sit half a tile to the right, so their upper and lower neighbours lie one column
  // further on: (2,3) touches columns 2 and 3 of rows 1 and 3, while (1,3) touches columns 3 and 4
  // of rows 0 and 2.
  const std::int32_t shift = IsOdd(r) ? 1 : 0;
  return {
      {{r - 1, c - 1 + shift}, {r - 1, c + shift}, {r, c - 1}, {r, c + 1}, {r + 1, c - 1 + shift}, {r + 1, c + shift}}};
}

// Level::GetTile, inline for the searches that call it six times per piece.
inline Bubble* TileAt(const Level& level, std::int32_t row, std::int32_t column) {
  if (row < 0 || row >= level.Rows || column < 0 || column >= level.RowWidth(row)) return nullptr;
  if (static_cast<std::size_t>(row) >= level.Tiles.size()) return nullptr;
  const auto& tiles = level.Tiles[static_cast<std::size_t>(row)];
  return static_cast<std::size_t>(column) < tiles.size() ? tiles[static_cast<std::size_t>(column)] : nullptr;
}

// Occupied neighbours without allocating; returns how many were written.
int CollectNeighbours(const Level& level, const Bubble& bubble, std::array<Bubble*, 6>& out) {
  // Fills out from the front with no gaps; entries from count on are left as they were, so callers
  // must read only the first count.
  int count = 0;
  for (const Slot& slot : NeighbourSlots(bubble.Row, bubble.Column)) {
    if (Bubble* neighbour = TileAt(level, slot.Row, slot.Column)) out[static_cast<std::size_t>(count++)] = neighbour;
  }
  return count;
}

void AppendIfOccupied(const Level& level, std::vector<Bubble*>& list, std::int32_t row, std::int32_t column) {
  if (Bubble* bubble = level.GetTile(row, column)) list.push_back(bubble);
}

// One step of the same-colour search, kept on an explicit stack so tall boards cannot
// exhaust the call stack.
struct MatchFrame {
  std::array<Bubble*, 6> SameColor{};
  int Count = 0;
  // Index of the neighbour to visit next; when it equals Count the step is done.
  int Next = 0;
};

// These live as long as their thread, so later searches can reuse the space, and searches on
// different threads do not share it.
thread_local std::vector<std::pair<Bubble*, MatchFrame>> matchStack;
thread_local std::vector<Bubble*> islandStack;
thread_local std::vector<Bubble*> islandMembers;

}  // namespace

std::vector<Bubble*> LevelUtils::GetNeighbours(const Level& level, const Bubble* bubble) {
  std::vector<Bubble*> neighbours;
  if (!bubble) return neighbours;
  std::array<Bubble*, 6> found{};
  const int count = CollectNeighbours(level, *bubble, found);
  neighbours.assign(found.begin(), found.begin() + count);
  return neighbours;
}

// Takes a slot instead of a piece, so it also works for an empty slot that a piece might go into.
bool LevelUtils::HasOccupiedNeighbour(const Level& level, std::int32_t row, std::int32_t column) {
  for (const Slot& slot : NeighbourSlots(row, column)) {
    if (level.GetTile(slot.Row, slot.Column)) return true;
  }
  return false;
}

// Skips empty slots and pieces already listed. The linear search stays short, as
// GetNeighboursInRadius builds lists of at most seven this way.
void LevelUtils::AddNeighbour(const Level& level, std::vector<Bubble*>& neighbours, std::int32_t row,
                              std::int32_t column) {
  Bubble* bubble = level.GetTile(row, column);
  if (bubble && std::find(neighbours.begin(), neighbours.end(), bubble) == neighbours.end()) {
    neighbours.push_back(bubble);
  }
}

std::vector<Bubble*> LevelUtils::GetNeighboursInRadius(const Level& level, const Bubble* bubble) {
  std::vector<Bubble*> neighbours;
  if (!bubble) return neighbours;
  // The centre is looked up by its slot, so the list begins with the piece stored there, which
  // need not be bubble itself if bubble is not in the grid.
  AddNeighbour(level, neighbours, bubble->Row, bubble->Column);
  for (const Slot& slot : NeighbourSlots(bubble->Row, bubble->Column)) {
    AddNeighbour(level, neighbours, slot.Row, slot.Column);
  }
  return neighbours;
}

std::vector<Bubble*> LevelUtils::GetNeighboursInRadius(const Level& level, const Bubble* bubble, int radius) {
  std::vector<Bubble*> result = GetNeighboursInRadius(level, bubble);
  // Mirrors result, so that membership of a candidate is tested without scanning a list that grows
  // with the radius.
  BubbleSet held(level);
  for (Bubble* member : result) held.Add(member);
  // Each pass appends the radius-one lists of the members in result order. Members expanded in an
  // earlier pass only yield pieces held already, so each pass needs to expand just the newcomers.
  std::size_t frontierBegin = 0;
  // The radius-one list above counts as the first pass, so a radius of 1 or less returns it
  // unchanged and radius 3 makes up to two more passes.
  for (int pass = 1; pass < radius; ++pass) {
    // Fixed before the loop because result grows inside it; newcomers wait for the next pass,
    // which keeps each pass one step wide.
    const std::size_t frontierEnd = result.size();
    for (std::size_t i = frontierBegin; i < frontierEnd; ++i) {
      for (Bubble* candidate : GetNeighboursInRadius(level, result[i])) {
        if (held.Add(candidate)) result.push_back(candidate);
      }
    }
    // The spread goes through occupied slots, so once a pass adds nothing, later ones would add
    // nothing either.
    if (result.size() == frontierEnd) break;
    frontierBegin = frontierEnd;
  }
  return result;
}

// Measures by geometry alone, so unlike the search by radius above it reaches across empty slots.
// Slots outside the board are dropped by GetTile.
std::vector<Bubble*> LevelUtils::GetRing(const Level& level, Bubble* bubble, int radius) {
  std::vector<Bubble*> ring;
  if (!bubble) return ring;
  if (radius <= 0) {
    ring.push_back(bubble);
    return ring;
  }
  const std::int32_t r = bubble->Row;
  const std::int32_t c = bubble->Column;
  for (int k = 1; k <= radius; ++k) {
    // The rows k above and k below share the same end columns, shifted to make up for the
    // half-tile offset. For (2,3) and radius 2, k = 1 gives off 0 and columns 1 and 4; k = 2 gives
    // off 1 and columns 2 and 4.
    const int off = IsOdd(r) ? (k + 1) / 2 : k / 2;
    const std::int32_t left = c - radius + off;
    const std::int32_t right = c + radius - k + off;
    AppendIfOccupied(level, ring, r - k, left);
    AppendIfOccupied(level, ring, r - k, right);
    AppendIfOccupied(level, ring, r + k, left);
    AppendIfOccupied(level, ring, r + k, right);
    // Only the outermost rows belong to the ring along their whole width; nearer rows add just
    // their two ends. In the example above, column 3 of rows 0 and 4 is added here.
    if (k == radius) {
      for (std::int32_t column = left + 1; column < right; ++column) {
        AppendIfOccupied(level, ring, r + k, column);
        AppendIfOccupied(level, ring, r - k, column);
      }
    }
  }
  // The centre's own row is kept out of the loop, because with k = 0 the rows above and below
  // coincide and each end would be added twice.
  AppendIfOccupied(level, ring, r, c - radius);
  AppendIfOccupied(level, ring, r, c + radius);
  return ring;
}

std::vector<Bubble*> LevelUtils::GetMatches(const Level& level, Bubble* colorBubble) {
  if (!colorBubble || !colorBubble->MatchColor()) return {};
  if (auto found = GridSearch(level).Matches(*colorBubble)) return std::move(*found);
  return SearchMatches(level, colorBubble);
}

// Walks depth first and lists a bubble when it is entered. For three like-coloured bubbles A, B, C
// side by side in one row, with no others of that colour, a start at B gives B, A, C.
std::vector<Bubble*> LevelUtils::SearchMatches(const Level& level, Bubble* colorBubble) {
  std::vector<Bubble*> matched;
  if (!colorBubble || !colorBubble->MatchColor()) return matched;
  BubbleSet held(level);
  Scratch<std::pair<Bubble*, MatchFrame>> lent(matchStack);
  std::vector<std::pair<Bubble*, MatchFrame>>& stack = *lent;

  // Enters the step for one bubble: its colour-bubble neighbours of its own colour, in neighbour
  // order; with none the step ends at once, otherwise the bubble joins the group.
  auto enter = [&](Bubble* bubble) {
    const std::optional<ColorBubbleType> color = bubble->MatchColor();
    MatchFrame frame;
    std::array<Bubble*, 6> neighbours{};
    const int count = CollectNeighbours(level, *bubble, neighbours);
    bool sameColor = false;
    for (int i = 0; i < count; ++i) {
      Bubble* neighbour = neighbours[static_cast<std::size_t>(i)];
      if (!(neighbour->MatchColor() == color)) continue;
      sameColor = true;
      // One held already stays held: the step would pass it by when it got there.
      if (!held.Contains(neighbour)) frame.SameColor[static_cast<std::size_t>(frame.Count++)] = neighbour;
    }
    // A bubble joins here only if the grid shows it a neighbour of its colour. The two bubbles of
    // a pair find each other this way, so both must be stored in the grid.
    if (!sameColor) return;
    if (held.Add(bubble)) matched.push_back(bubble);
    if (frame.Count > 0) stack.emplace_back(bubble, frame);
  };

  enter(colorBubble);
  while (!stack.empty()) {
    MatchFrame& frame = stack.back().second;
    if (frame.Next == frame.Count) {
      stack.pop_back();
      continue;
    }
    // The neighbour is copied out and Next advanced before enter runs, because enter may grow the
    // stack and leave frame dangling.
    Bubble* next = frame.SameColor[static_cast<std::size_t>(frame.Next++)];
    // Held is tested when the step reaches the neighbour, as deeper steps may have added it.
    if (!held.Contains(next)) enter(next);
  }
  // A start with no like-coloured neighbour was not added by enter; it is listed here, so a lone
  // bubble gives a list of one.
  if (held.Add(colorBubble)) matched.push_back(colorBubble);
  return matched;
}

std::vector<Bubble*> LevelUtils::FindIsland(const Level& level, Bubble* bubble, BubbleSet& processed) {
  std::vector<Bubble*> island;
  std::vector<Bubble*> stack{bubble};
  // The set belongs to the caller and keeps its marks after the call, so a later call with the
  // same set does not spread into pieces already taken.
  processed.Add(bubble);
  while (!stack.empty()) {
    Bubble* current = stack.back();
    stack.pop_back();
    if (!current) continue;
    island.push_back(current);
    std::array<Bubble*, 6> neighbours{};
    const int count = CollectNeighbours(level, *current, neighbours);
    for (int i = 0; i < count; ++i) {
      Bubble* neighbour = neighbours[static_cast<std::size_t>(i)];
      // Marking on push, not on pop, keeps a piece that touches several members of the island from
      // being stacked more than once.
      if (processed.Add(neighbour)) stack.push_back(neighbour);
    }
  }
  return island;
}

std::vector<std::vector<Bubble*>> LevelUtils::FindFloatingIslands(const Level& level) {
  if (auto found = GridSearch(level).FloatingIslands()) return std::move(*found);
  return SearchFloatingIslands(level);
}

std::vector<std::vector<Bubble*>> LevelUtils::SearchFloatingIslands(const Level& level) {
  std::vector<std::vector<Bubble*>> floating;
  BubbleSet processed(level);
  Scratch<Bubble*> lentStack(islandStack);
  Scratch<Bubble*> lentIsland(islandMembers);
  std::vector<Bubble*>& stack = *lentStack;
  std::vector<Bubble*>& island = *lentIsland;
  for (const auto& row : level.Tiles) {
    for (Bubble* bubble : row) {
      if (!bubble || processed.Contains(bubble)) continue;
      // The search of FindIsland, into reused space; only floating islands are copied out.
      island.clear();
      bool hangsFromTop = false;
      stack.push_back(bubble);
      processed.Add(bubble);
      while (!stack.empty()) {
        Bubble* current = stack.back();
        stack.pop_back();
        island.push_back(current);
        // The walk goes on after row 0 is reached, since the whole island must be marked as
        // processed. Stopping early would let the outer loop start again from its remaining pieces
        // and report them as floating.
        hangsFromTop = hangsFromTop || current->Row == 0;
        std::array<Bubble*, 6> neighbours{};
        const int count = CollectNeighbours(level, *current, neighbours);
        for (int i = 0; i < count; ++i) {
          Bubble* neighbour = neighbours[static_cast<std::size_t>(i)];
          if (processed.Add(neighbour)) stack.push_back(neighbour);
        }
      }
      if (!hangsFromTop) floating.emplace_back(island.begin(), island.end());
    }
  }
  return floating;
}

std::vector<LevelUtils::EmptyTileInfo> LevelUtils::GetEmptyNeighbours(const Level& level, std::int32_t row,
                                                                      std::int32_t column,
                                                                      ScreenLayoutInfo layoutInfo) {
  std::vector<EmptyTileInfo> candidates;
  auto consider = [&](std::int32_t r, std::int32_t c) {
    // IsValidTile tests only the column, so slots in the row just below the grid qualify, and for
    // row 0 so do slots in row -1, which has the odd width. Callers must be ready for both.
    if (!level.GetTile(r, c) && level.IsValidTile(r, c)) candidates.push_back(GenerateEmptyTileInfo(layoutInfo, r, c));
  };
  consider(row, column);
  for (const Slot& slot : NeighbourSlots(row, column)) consider(slot.Row, slot.Column);
  return candidates;
}

LevelUtils::EmptyTileInfo LevelUtils::GenerateEmptyTileInfo(ScreenLayoutInfo layoutInfo, std::int32_t row,
                                                            std::int32_t column) {
  return {row, column, CalculatePosition(layoutInfo, row, column)};
}

engine::Vector2 LevelUtils::CalculatePosition(ScreenLayoutInfo layoutInfo, std::int32_t row, std::int32_t column) {
  constexpr float widthFactor = BoardGeometry::TileWidthMultiplier;
  constexpr float heightFactor = BoardGeometry::TileHeightMultiplier;
  const float rowShift = IsOdd(row) ? layoutInfo.TileWidth * 0.5f : 0.0f;
  // The board is centred on x = 0: its left edge lies at minus half of TotalWidth, and the last
  // term moves from a slot's left side to its middle.
  const float x = rowShift + layoutInfo.TileWidth * static_cast<float>(column) * widthFactor -
                  layoutInfo.TotalWidth * 0.5f + layoutInfo.TileWidth * widthFactor * 0.5f;
  // Read on every call: the board scroll changes it while a level is played.
  const float scrolled = ProgressKeys::ScrolledHeight().Get();
  // Row 0 has the largest y and each further row lowers it by TileHeight times heightFactor; the
  // scrolled height shifts all rows alike, so positions computed before a scroll go stale.
  const float y = layoutInfo.AnchorY + layoutInfo.TotalHeight -
                  static_cast<float>(row) * layoutInfo.TileHeight * heightFactor + scrolled;
  return {x, y};
}

}  // namespace KorrinMirthbay
