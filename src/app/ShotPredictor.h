#pragma once
// Where a shot along an angle comes to rest, worked out the way the game does it: the flight
// in physics steps from the launch point, turned back at the screen's side edges, stopped by
// the first piece its trigger overlaps (or by the strip above the top row), then settled in
// the nearest free slot around the touched one.
#include <cstdint>
#include <optional>

#include "app/BotBoard.h"
#include "app/SlotGrid.h"

namespace KorrinMirthbay {

struct BotLanding {
  std::int32_t Row = 0;
  std::int32_t Column = 0;
  // The slot whose piece stopped the shot (row 0 of the nearest column at the top).
  std::int32_t TouchedRow = 0;
  std::int32_t TouchedColumn = 0;
  bool AtTop = false;
  // Side-wall bounces on the way.
  int Bounces = 0;

  bool SameSlot(const BotLanding& other) const { return Row == other.Row && Column == other.Column; }
};

class ShotPredictor {
public:
  ShotPredictor() = delete;

  // Longest flight looked at, in physics steps; a shot still flying then is not predicted.
  static constexpr int MaxSteps = 2000;

  // None when the flight ends nowhere the landing rule can settle it.
  static std::optional<BotLanding> Predict(const BotBoard& board, float degrees);
  // The same with the board's pieces already sorted into a grid (for many angles on one board).
  static std::optional<BotLanding> Predict(const BotBoard& board, const SlotGrid& grid, float degrees);
  // The landing rule alone: the free slot (row 0 or below) among the touched slot and its
  // neighbours nearest to where the shot stopped; of equally near ones the first.
  static std::optional<BotLanding> Settle(const BotBoard& board, std::int32_t row, std::int32_t column,
                                          engine::Vector2 stoppedAt);
};

}  // namespace KorrinMirthbay
