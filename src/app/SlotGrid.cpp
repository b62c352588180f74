/*
 * Sorts a board's pieces into a uniform grid once, at construction, and then answers which piece a
 * shot at a given point overlaps deepest. The constructor gathers the pieces and their bounding
 * box, picks a cell size and counting-sorts the pieces into one flat array that starts divides
 * into cells. Deepest reads only the cells around the point. Positions and radii are copied, so
 * later changes to the board do not show here.
 */
#include "app/SlotGrid.h"

#include <algorithm>
#include <cmath>

namespace KorrinMirthbay {

SlotGrid::SlotGrid(const BotBoard& board) : shotRadius(board.ShotRadius) {
  std::vector<Entry> pieces;
  float maxX = 0.0f, maxY = 0.0f, reach = 0.0f;
  for (std::int32_t r = 0; r < board.Rows(); ++r) {
    const auto& slots = board.Slots[static_cast<std::size_t>(r)];
    for (std::size_t c = 0; c < slots.size(); ++c) {
      const BotSlot& slot = slots[c];
      if (slot.Code == 0 || slot.Radius <= 0.0f) continue;
      if (pieces.empty()) {
        minX = maxX = slot.Position.x;
        minY = maxY = slot.Position.y;
      }
      minX = std::min(minX, slot.Position.x);
      maxX = std::max(maxX, slot.Position.x);
      minY = std::min(minY, slot.Position.y);
      maxY = std::max(maxY, slot.Position.y);
      reach = std::max(reach, slot.Radius);
      pieces.push_back({r, static_cast<std::int32_t>(c), slot.Position, slot.Radius});
    }
  }
  // With no pieces the arrays stay empty, which Deepest checks before it touches starts.
  if (pieces.empty()) return;
  // A cell a little wider than the largest piece plus the shot keeps every overlapping piece
  // within one cell of the shot's own, whatever the rounding of the division.
  cell = std::max((reach + shotRadius) * 1.01f, 1e-3f);
  // The added 1 gives the farthest piece a cell of its own: a span of 2.5 cells makes 3, a span of
  // 0 makes 1.
  width = static_cast<std::int32_t>((maxX - minX) / cell) + 1;
  height = static_cast<std::int32_t>((maxY - minY) / cell) + 1;
  std::vector<std::uint32_t> counts(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) + 1, 0);
  auto indexOf = [&](const Entry& e) {
    return static_cast<std::size_t>(CellOf(e.Position.y, minY, height)) * static_cast<std::size_t>(width) +
           static_cast<std::size_t>(CellOf(e.Position.x, minX, width));
  };
  // Counts go one place to the right so that the running sum leaves the first index of cell i in
  // counts[i]: cells holding 2, 0 and 3 pieces give 0, 2, 2, 5.
  for (const Entry& e : pieces) ++counts[indexOf(e) + 1];
  for (std::size_t i = 1; i < counts.size(); ++i) counts[i] += counts[i - 1];
  // Copied before the fill below, which moves each counts[i] forward as it places pieces.
  starts = counts;
  entries.resize(pieces.size());
  // Pieces arrive in row order, so each cell keeps them in row order too.
  for (const Entry& e : pieces) entries[counts[indexOf(e)]++] = e;
}

std::int32_t SlotGrid::CellOf(float value, float origin, std::int32_t count) const {
  const auto i = static_cast<std::int32_t>(std::floor((value - origin) / cell));
  return std::clamp(i, 0, count - 1);
}

SlotGrid::Touch SlotGrid::Deepest(engine::Vector2 p) const {
  Touch best;
  if (entries.empty()) return best;
  // Not clamped as in CellOf: a point one cell left of the box keeps -1 and so looks at column 0
  // alone.
  const float fx = std::floor((p.x - minX) / cell);
  const float fy = std::floor((p.y - minY) / cell);
  // Far outside the pieces' box there is nothing to touch (and no integer overflow to risk).
  if (fx < -2.0f || fy < -2.0f || fx > static_cast<float>(width) + 1.0f || fy > static_cast<float>(height) + 1.0f)
    return best;
  const auto cx = static_cast<std::int32_t>(fx);
  const auto cy = static_cast<std::int32_t>(fy);
  for (std::int32_t y = std::max(cy - 1, 0); y <= std::min(cy + 1, height - 1); ++y) {
    for (std::int32_t x = std::max(cx - 1, 0); x <= std::min(cx + 1, width - 1); ++x) {
      const std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
      for (std::uint32_t k = starts[i]; k < starts[i + 1]; ++k) {
        const Entry& e = entries[k];
        const float overlap = e.Radius + shotRadius - (e.Position - p).Magnitude();
        const bool earlier = e.Row < best.Row || (e.Row == best.Row && e.Column < best.Column);
        // best starts at overlap 0 and row -1, so a piece that is only just touched is not
        // reported. Cells are visited in grid order, not board order, so a tie needs the explicit
        // comparison of row and column.
        if (overlap > best.Overlap || (overlap == best.Overlap && best.Row >= 0 && earlier)) {
          best = {e.Row, e.Column, overlap};
        }
      }
    }
  }
  return best;
}

}  // namespace KorrinMirthbay
