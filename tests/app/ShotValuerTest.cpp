// What the bot expects a shot to do, on boards written as tile codes.
#include <gtest/gtest.h>

#include "app/BotBoard.h"
#include "app/ShotValuer.h"

namespace KorrinMirthbay {
namespace {

struct ValuerCase {
  const char* Name;
  std::vector<std::vector<std::int32_t>> Rows;
  BotLanding Landing;
  std::int32_t Shot;
  int FishLeft;
  BotOutcome Expected;
};

class ShotValuerTable : public ::testing::TestWithParam<ValuerCase> {};

TEST_P(ShotValuerTable, Outcome) {
  const ValuerCase& c = GetParam();
  BotBoard board = BotBoard::FromCodes(c.Rows, 6);
  board.FishLeft = c.FishLeft;
  BotOutcome o = ShotValuer::Simulate(board, c.Landing, c.Shot, false);
  EXPECT_EQ(o.Popped, c.Expected.Popped);
  EXPECT_EQ(o.Dropped, c.Expected.Dropped);
  EXPECT_EQ(o.Fish, c.Expected.Fish);
  EXPECT_EQ(o.Blockers, c.Expected.Blockers);
  EXPECT_EQ(o.Covers, c.Expected.Covers);
  EXPECT_EQ(o.Wins, c.Expected.Wins);
}

// Landing slots are given as {row, column}; the shot is the last argument's colour.
INSTANTIATE_TEST_SUITE_P(
    Boards, ShotValuerTable,
    ::testing::Values(
        // Two blues below the top row and a blue shot under them: three pop.
        ValuerCase{"GroupOfThree", {{2, 2, 2, 2, 2, 2}, {1, 1, 0, 0, 0}}, {2, 0}, 1, 1, {.Popped = 2}},
        ValuerCase{"PairOnly", {{2, 2, 2, 2, 2, 2}, {1, 0, 0, 0, 0}}, {2, 0}, 1, 1, {}},
        // Popping the blues that hold a fish drops it: the last fish wins.
        ValuerCase{"LastFishDrops",
                   {{1, 1, 2, 2, 2, 2}, {65, 0, 0, 0, 0}},
                   {1, 1},
                   1,
                   1,
                   {.Popped = 2, .Dropped = 1, .Fish = 1, .Wins = true}},
        // Ice takes the pop: the covered bubble stays, so nothing under it falls.
        ValuerCase{"IceHolds", {{101, 1, 0, 2, 2, 2}, {3, 0, 0, 0, 0}}, {0, 2}, 1, 1, {.Popped = 1, .Covers = 1}},
        // A stone next to a popped bubble goes with it.
        ValuerCase{"StoneGoes", {{1, 1, 30, 2, 2, 2}}, {1, 0}, 1, 1, {.Popped = 3, .Blockers = 1}},
        // A sticky blocker holds the island it belongs to.
        ValuerCase{
            "StickyHolds", {{1, 1, 2, 2, 2, 2}, {33, 0, 0, 0, 0}, {3, 0, 0, 0, 0, 0}}, {1, 1}, 1, 1, {.Popped = 2}},
        // Touching a bomb sets it off instead of matching: its neighbours and itself go.
        ValuerCase{"BombTouched", {{2, 2, 2, 2, 2, 2}, {20, 0, 0, 0, 0}}, {2, 0}, 1, 1, {.Popped = 3}},
        // Two joined prisms take the shot's colour: with the shot they are a group of three,
        // and the fish that hung from them drops.
        ValuerCase{"PrismsTakeTheShotsColour",
                   {{2, 2, 2, 2, 2, 2}, {0, 34, 34, 0, 0}, {0, 0, 63, 0, 0, 0}},
                   {1, 0},
                   5,
                   1,
                   {.Popped = 2, .Dropped = 1, .Fish = 1, .Wins = true}},
        // A prism the shot does not touch stays a prism.
        ValuerCase{"UntouchedPrismStays", {{2, 2, 2, 34, 2, 2}, {1, 1, 0, 0, 0}}, {2, 0}, 1, 1, {.Popped = 2}}),
    [](const ::testing::TestParamInfo<ValuerCase>& param) { return std::string(param.param.Name); });

TEST(ShotValuerTest, AWinOutweighsAnyPop) {
  BotOutcome win;
  win.Wins = true;
  BotOutcome big;
  big.Popped = 40;
  big.Dropped = 30;
  EXPECT_GT(ShotValuer::Value(win), ShotValuer::Value(big));
  BotOutcome pop;
  pop.Popped = 3;
  EXPECT_GT(ShotValuer::Value(pop), ShotValuer::Value(BotOutcome{}));
}

}  // namespace
}  // namespace KorrinMirthbay
