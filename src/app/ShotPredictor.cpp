/*
 * Marches a shot across the board in steps of StepDistance and finds the slot it comes to rest in.
 * Each step moves the point, turns it at a side edge, then tests the pieces through SlotGrid and
 * after them the top strip; the first hit hands the touched slot and the stopping point to Settle.
 * The board is only read, so one grid serves many angles while the board stays unchanged.
 */
#include "app/ShotPredictor.h"

#include <cmath>
#include <limits>

namespace KorrinMirthbay {

std::optional<BotLanding> ShotPredictor::Settle(const BotBoard& board, std::int32_t row, std::int32_t column,
                                                engine::Vector2 stoppedAt) {
  // The touched slot is a candidate too, because at the top it can be free. If all candidates are
  // occupied or outside the board, the result stays empty.
  std::vector<std::pair<std::int32_t, std::int32_t>> candidates{{row, column}};
  for (const auto& slot : BotBoard::NeighbourSlots(row, column)) candidates.push_back(slot);
  std::optional<BotLanding> best;
  float bestDistance = std::numeric_limits<float>::infinity();
  for (const auto& [r, c] : candidates) {
    // The board's last row is the spare one below the grid: a shot may settle there.
    if (!board.InRange(r, c) || board.CodeAt(r, c) != 0) continue;
    float d = (board.PositionOf(r, c) - stoppedAt).Magnitude();
    if (d < bestDistance) {
      bestDistance = d;
      best = BotLanding{r, c, row, column, false};
    }
  }
  return best;
}

std::optional<BotLanding> ShotPredictor::Predict(const BotBoard& board, float degrees) {
  return Predict(board, SlotGrid(board), degrees);
}

std::optional<BotLanding> ShotPredictor::Predict(const BotBoard& board, const SlotGrid& grid, float degrees) {
  const float a = degrees * engine::math::kDeg2Rad;
  engine::Vector2 dir{std::cos(a), std::sin(a)};
  engine::Vector2 p = board.Origin;
  int bounces = 0;
  auto withBounces = [&bounces](std::optional<BotLanding> landing) {
    if (landing) landing->Bounces = bounces;
    return landing;
  };
  for (int step = 0; step < MaxSteps; ++step) {
    p = p + dir * board.StepDistance;
    // The point is not pushed back inside: the turned direction has the same sideways length, so
    // the next step brings x back to where it was before the crossing.
    if (!(board.LeftX < p.x - board.ShotHalfWidth && p.x + board.ShotHalfWidth < board.RightX)) {
      dir.x = -dir.x;
      ++bounces;
    }
    // Of the pieces overlapped in one step, the deepest overlap is taken as the first contact.
    const SlotGrid::Touch touch = grid.Deepest(p);
    const std::int32_t touchedRow = touch.Row, touchedColumn = touch.Column;
    if (touchedRow >= 0) return withBounces(Settle(board, touchedRow, touchedColumn, p));
    if (board.TopCenter && (*board.TopCenter - p).Magnitude() < board.TopRadius + board.ShotRadius) {
      // The top-row column nearest to the shot; of two equally near the later one.
      std::int32_t column = -1;
      float nearest = std::numeric_limits<float>::infinity();
      for (std::int32_t c = 0; board.Rows() > 0 && c < board.RowWidth(0); ++c) {
        float d = (board.PositionOf(0, c) - p).Magnitude();
        if (d <= nearest) {
          nearest = d;
          column = c;
        }
      }
      // Still -1 when the board has no rows or row 0 has no width, so there is no slot to settle
      // around.
      if (column < 0) return std::nullopt;
      std::optional<BotLanding> landing = Settle(board, 0, column, p);
      if (landing) {
        landing->AtTop = true;
      }
      return withBounces(landing);
    }
  }
  return std::nullopt;
}

}  // namespace KorrinMirthbay
