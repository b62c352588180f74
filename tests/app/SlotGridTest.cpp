// The slot grid must find exactly the touch a scan of every slot finds: the deepest overlap,
// the first in row order of equal ones, none where nothing is within reach.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "app/BotBoard.h"
#include "app/SlotGrid.h"

namespace KorrinMirthbay {
namespace {

SlotGrid::Touch ScanEverySlot(const BotBoard& board, engine::Vector2 p) {
  SlotGrid::Touch best;
  for (std::int32_t r = 0; r < board.Rows(); ++r) {
    const auto& slots = board.Slots[static_cast<std::size_t>(r)];
    for (std::size_t c = 0; c < slots.size(); ++c) {
      if (slots[c].Code == 0 || slots[c].Radius <= 0.0f) continue;
      const float overlap = slots[c].Radius + board.ShotRadius - (slots[c].Position - p).Magnitude();
      if (overlap > best.Overlap) best = {r, static_cast<std::int32_t>(c), overlap};
    }
  }
  return best;
}

TEST(SlotGridTest, FindsTheTouchAScanOfEverySlotFinds) {
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> code(0, 3);
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  for (int round = 0; round < 20; ++round) {
    std::vector<std::vector<std::int32_t>> rows(12, std::vector<std::int32_t>(8));
    for (auto& row : rows)
      for (auto& c : row) c = code(rng);  // a quarter empty
    BotBoard board = BotBoard::FromCodes(rows, 8);
    // Pieces of different reach (blockers, covers) and one untouchable piece.
    board.Slots[3][2].Radius = 0.5f;
    board.Slots[5][4].Radius = 0.0f;
    board.Slots[5][4].Code = 1;
    const SlotGrid grid(board);
    for (int i = 0; i < 2000; ++i) {
      // Points over and well beyond the board, as a flight can reach.
      const engine::Vector2 p{-4.0f + 8.0f * unit(rng), -2.0f + 14.0f * unit(rng)};
      const SlotGrid::Touch want = ScanEverySlot(board, p);
      const SlotGrid::Touch got = grid.Deepest(p);
      ASSERT_EQ(got.Row, want.Row) << "at " << p.x << ", " << p.y;
      ASSERT_EQ(got.Column, want.Column) << "at " << p.x << ", " << p.y;
    }
  }
}

TEST(SlotGridTest, EqualOverlapsGoToTheFirstInRowOrderAndAnEmptyBoardHasNone) {
  BotBoard board = BotBoard::FromCodes({{1, 1}, {0}}, 2);
  // Midway between the two pieces of row 0: both overlap equally.
  board.Slots[0][0].Position = {-0.5f, 5.0f};
  board.Slots[0][1].Position = {0.5f, 5.0f};
  const engine::Vector2 between{0.0f, 5.0f};
  const SlotGrid::Touch touch = SlotGrid(board).Deepest(between);
  EXPECT_EQ(touch.Row, 0);
  EXPECT_EQ(touch.Column, 0);
  EXPECT_EQ(SlotGrid(BotBoard::FromCodes({{0, 0}}, 2)).Deepest(between).Row, -1);
}

}  // namespace
}  // namespace KorrinMirthbay
