// Scene tests of the match engine: shots land on boards built from level texts, the clock is
// stepped by hand, and the board, the counters, the log and the fakes are checked.
#include <gtest/gtest.h>

#include "bubbles/BlockerBubble.h"
#include "bubbles/BoosterBubble.h"
#include "bubbles/ColorBubble.h"
#include "bubbles/Falling.h"
#include "logic/MatchFixture.h"

namespace KorrinMirthbay::testing {
namespace {

using SceneTest = MatchFixture;

TEST_F(SceneTest, AGroupOfThreePopsAndAGroupOfTwoDoesNot) {
  LoadBoard("SIZE 4/2\n1 2 2 2\n0 0 3 0\n");
  // Blue joining one blue: a group of 2 stays.
  Land(1, 1, 0, 0, 0);
  Step(1.0);
  EXPECT_EQ(Occupied(), 6);
  EXPECT_EQ(logic->GetGameState().Score, 0);
  // A third blue below them, in a row the board grows for: all three pop.
  Land(1, 2, 0, 1, 0);
  EXPECT_EQ(level->Rows, 4) << "a landing below the last row adds a row";
  Step(1.5);
  EXPECT_EQ(At(0, 0), nullptr);
  EXPECT_EQ(At(1, 0), nullptr);
  EXPECT_EQ(At(2, 0), nullptr);
  EXPECT_EQ(Occupied(), 4);
  EXPECT_EQ(logic->GetGameState().GetExplodedBubbles(ColorBubbleType::Blue), 3);
  EXPECT_EQ(logic->GetGameState().Score, 30);
  EXPECT_EQ(ui.ShownScore, 30);
  EXPECT_EQ(SoundCount("Bubble"), 2);
  EXPECT_EQ(SoundCount("Explode"), 3);
  EXPECT_EQ(queue.OrbFills, 1);
}

TEST_F(SceneTest, FivePopsOneTenthApartNearestToTheShotFirst) {
  LoadBoard("SIZE 5/2\n1 1 1 1 2\n0 0 0 3 0\n");
  Bubble* expected[] = {nullptr, At(0, 0), At(0, 1), At(0, 2), At(0, 3)};
  Bubble* shot = Land(1, 1, 0, 0, 0);
  expected[0] = shot;
  std::vector<std::pair<Bubble*, double>> removals;
  std::vector<Bubble*> watching(std::begin(expected), std::end(expected));
  for (int frame = 0; frame < 150 && !watching.empty(); ++frame) {
    engine.Step(kFrame);
    for (auto it = watching.begin(); it != watching.end();) {
      if (!(*it)->Owner().ActiveSelf()) {
        removals.emplace_back(*it, engine::Time::Now());
        it = watching.erase(it);
      } else {
        ++it;
      }
    }
  }
  ASSERT_EQ(removals.size(), 5u);
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(removals[i].first, expected[i]) << "pop " << i;
    EXPECT_NEAR(removals[i].second - removals[0].second, 0.1 * static_cast<double>(i), kFrame * 1.5) << "pop " << i;
  }
  EXPECT_NE(At(0, 4), nullptr);
  EXPECT_NE(At(1, 3), nullptr);
}

}  // namespace
}  // namespace KorrinMirthbay::testing
