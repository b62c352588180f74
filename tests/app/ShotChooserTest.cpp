// The bot's choice of shot on crafted boards, without noise.
#include <gtest/gtest.h>

#include <set>

#include "app/BotBoard.h"
#include "app/ShotChooser.h"
#include "app/ShotPredictor.h"
#include "app/ShotValuer.h"

namespace KorrinMirthbay {
namespace {

BotOutcome OutcomeOf(const BotBoard& board, const BotChoice& choice) {
  EXPECT_TRUE(choice.Predicted.has_value());
  if (!choice.Predicted) return {};
  std::int32_t code = choice.Swap ? board.NextCode : board.HeldCode;
  return ShotValuer::Simulate(board, *choice.Predicted, code, false);
}

TEST(ShotPredictorTest, StraightUpSettlesUnderTheMiddleColumn) {
  BotBoard board = BotBoard::FromCodes({{2, 2, 2, 2, 2, 2}}, 6);
  std::optional<BotLanding> landing = ShotPredictor::Predict(board, 90.0f);
  ASSERT_TRUE(landing);
  EXPECT_EQ(landing->Row, 1);
  EXPECT_EQ(landing->Column, 2);
  EXPECT_FALSE(landing->AtTop);
}

TEST(ShotPredictorTest, EmptyBoardSettlesInTheTopRow) {
  BotBoard board = BotBoard::FromCodes({{0, 0, 0, 0, 0, 0}}, 6);
  std::optional<BotLanding> landing = ShotPredictor::Predict(board, 90.0f);
  ASSERT_TRUE(landing);
  EXPECT_TRUE(landing->AtTop);
  EXPECT_EQ(landing->Row, 0);
}

TEST(ShotPredictorTest, ABankShotComesBackFromTheWall) {
  // A column of pieces on the left only: a steep shot to the right misses it, bounces off the
  // right edge and comes back to settle beside the column.
  BotBoard board = BotBoard::FromCodes({{2, 0, 0, 0, 0, 0}, {2, 0, 0, 0, 0}, {2, 0, 0, 0, 0, 0}}, 6);
  std::optional<BotLanding> landing = ShotPredictor::Predict(board, 60.0f);
  ASSERT_TRUE(landing);
  EXPECT_LE(landing->Column, 2);
}

TEST(ShotChooserTest, PopsAGroupRatherThanNot) {
  // Blue pair under a green top row; the held bubble is blue.
  BotBoard board = BotBoard::FromCodes({{2, 2, 2, 2, 2, 2}, {3, 3, 1, 1, 3}}, 6);
  board.HeldCode = 1;
  board.FishLeft = 1;
  ShotChooser chooser(7, 0.0);
  BotOutcome outcome = OutcomeOf(board, chooser.Choose(board));
  EXPECT_EQ(outcome.Popped, 2);
}

TEST(ShotChooserTest, FreesTheLastFishOverABiggerPop) {
  // Left: three blues to pop for nothing. Right: two blues holding the last fish.
  BotBoard board = BotBoard::FromCodes({{1, 1, 1, 2, 2, 2}, {3, 3, 3, 1, 1}, {0, 0, 0, 0, 0, 65}}, 6);
  board.HeldCode = 1;
  board.FishLeft = 1;
  ShotChooser chooser(7, 0.0);
  BotOutcome outcome = OutcomeOf(board, chooser.Choose(board));
  EXPECT_TRUE(outcome.Wins);
  EXPECT_EQ(outcome.Fish, 1);
}

TEST(ShotChooserTest, SwapsWhenOnlyTheNextBubbleMatches) {
  BotBoard board = BotBoard::FromCodes({{2, 2, 2, 2, 2, 2}, {3, 3, 1, 1, 3}}, 6);
  board.HeldCode = 4;
  board.NextCode = 1;
  board.CanSwap = true;
  board.FishLeft = 1;
  ShotChooser chooser(7, 0.0);
  BotChoice choice = chooser.Choose(board);
  EXPECT_TRUE(choice.Swap);
  EXPECT_EQ(OutcomeOf(board, choice).Popped, 2);
  // A player who never swaps shoots the held bubble even then.
  ShotChooser noSwap(7, 0.0, false);
  EXPECT_FALSE(noSwap.Choose(board).Swap);
}

TEST(ShotChooserTest, ChoiceNoiseSpreadsTheChoicesAndNoneKeepsTheBest) {
  BotBoard board = BotBoard::FromCodes({{2, 2, 2, 2, 2, 2}, {3, 3, 1, 1, 3}}, 6);
  board.HeldCode = 1;
  board.FishLeft = 1;
  std::set<float> calm, noisy;
  for (std::uint64_t seed = 1; seed <= 12; ++seed) {
    calm.insert(ShotChooser(seed, 0.0).Choose(board).Degrees);
    noisy.insert(ShotChooser(seed, 20.0).Choose(board).Degrees);
  }
  EXPECT_EQ(calm.size(), 1u);
  EXPECT_GE(noisy.size(), 4u);
}

TEST(ShotPredictorTest, CountsTheWallBouncesOnTheWay) {
  BotBoard board = BotBoard::FromCodes({{2, 0, 0, 0, 0, 0}, {2, 0, 0, 0, 0}, {2, 0, 0, 0, 0, 0}}, 6);
  const std::optional<BotLanding> straight = ShotPredictor::Predict(board, 90.0f);
  const std::optional<BotLanding> banked = ShotPredictor::Predict(board, 35.0f);
  ASSERT_TRUE(straight && banked);
  EXPECT_EQ(straight->Bounces, 0);
  EXPECT_GE(banked->Bounces, 1);
}

}  // namespace
}  // namespace KorrinMirthbay
