/*
 * Answers geometry questions about the bot's plain-data board and builds such a board from rows of
 * tile codes. Odd rows sit half a tile to the right and hold one column fewer, and both the layout
 * and the neighbour search depend on that parity. FromCodes sets the slots and flight geometry
 * that BotBoardReader::Read otherwise takes from the play screen.
 */
#include "app/BotBoard.h"

namespace KorrinMirthbay {

engine::Vector2 BotBoard::PositionOf(std::int32_t row, std::int32_t column) const {
  if (row < 0)
    return column >= 0 && static_cast<std::size_t>(column) < RowAbove.size()
               ? RowAbove[static_cast<std::size_t>(column)]
               : engine::Vector2{};
  if (row >= Rows() || column < 0) return {};
  const auto& slots = Slots[static_cast<std::size_t>(row)];
  return static_cast<std::size_t>(column) < slots.size() ? slots[static_cast<std::size_t>(column)].Position
                                                         : engine::Vector2{};
}

std::int32_t BotBoard::Ground() const {
  for (std::int32_t r = Rows() - 1; r >= 0; --r) {
    for (const BotSlot& slot : Slots[static_cast<std::size_t>(r)]) {
      if (slot.Code != 0) return r;
    }
  }
  return -1;
}

// Row parity shifts the diagonal columns: from (1, 2) the upper pair is (0, 2) and (0, 3), from
// (2, 2) it is (1, 1) and (1, 2). Results are not clipped to the board, so test them with InRange
// or read them through CodeAt.
std::vector<std::pair<std::int32_t, std::int32_t>> BotBoard::NeighbourSlots(std::int32_t r, std::int32_t c) {
  const std::int32_t o = (r & 1) != 0 ? 1 : 0;
  return {{r - 1, c - 1 + o}, {r - 1, c + o}, {r, c - 1}, {r, c + 1}, {r + 1, c - 1 + o}, {r + 1, c + o}};
}

BotBoard BotBoard::FromCodes(const std::vector<std::vector<std::int32_t>>& rows, std::int32_t columns) {
  constexpr float tile = 0.598f;
  constexpr float wm = 0.91f;
  constexpr float hm = 0.85f;
  BotBoard board;
  board.Columns = columns;
  // One row more than the text has, for the empty spare row, which lands at y = 0.
  const auto count = static_cast<std::int32_t>(rows.size()) + 1;
  const float totalWidth = tile * static_cast<float>(columns) * wm;
  auto position = [&](std::int32_t r, std::int32_t c) {
    float x =
        ((r & 1) != 0 ? tile * 0.5f : 0.0f) + tile * static_cast<float>(c) * wm - totalWidth * 0.5f + tile * wm * 0.5f;
    float y = static_cast<float>(count - 1 - r) * tile * hm;
    return engine::Vector2{x, y};
  };
  for (std::int32_t r = 0; r < count; ++r) {
    std::vector<BotSlot> slots(static_cast<std::size_t>(board.RowWidth(r)));
    for (std::int32_t c = 0; c < board.RowWidth(r); ++c) {
      BotSlot& slot = slots[static_cast<std::size_t>(c)];
      slot.Position = position(r, c);
      if (r < count - 1 && static_cast<std::size_t>(c) < rows[static_cast<std::size_t>(r)].size()) {
        slot.Code = rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
        slot.Radius = slot.Code != 0 ? 0.264f : 0.0f;
      }
    }
    board.Slots.push_back(std::move(slots));
  }
  for (std::int32_t c = 0; c < columns - 1; ++c) board.RowAbove.push_back(position(-1, c));
  board.Leaves.assign(static_cast<std::size_t>(columns), false);
  board.LeftX = -totalWidth * 0.51f;
  board.RightX = totalWidth * 0.51f;
  board.Origin = {0.0f, -4.0f};
  board.ShotRadius = 0.264f;
  board.ShotHalfWidth = 0.33f;
  // The strip is a circle so large that its lower edge is nearly flat; that edge lies 0.6 tile,
  // about 0.36, above the centres of row 0.
  board.TopCenter = engine::Vector2{0.0f, position(0, 0).y + tile * 0.6f + 60.0f};
  board.TopRadius = 60.0f;
  return board;
}

}  // namespace KorrinMirthbay
