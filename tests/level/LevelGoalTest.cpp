/*
 * Checks when level goals count as complete, how they describe themselves, and that copies and
 * casts keep their kind. Counters stands in for the running game: a test sets its numbers, and the
 * goals read them through IGoalProgress. No board or event is involved, so a goal's answer depends
 * only on its own fields and those numbers.
 */
#include <gtest/gtest.h>

#include <map>

#include "level/CollectBubblesGoal.h"
#include "level/CollectCollectablesGoal.h"
#include "level/CollectLeavesGoal.h"
#include "level/CollectRandomBubblesGoal.h"

namespace KorrinMirthbay {
namespace {

class Counters : public IGoalProgress {
public:
  // A colour with no entry counts as 0. The lookup uses find because operator[] would insert an
  // entry and cannot be called in a const method.
  std::int32_t GetExplodedBubbles(ColorBubbleType type) const override {
    auto found = exploded.find(type);
    return found == exploded.end() ? 0 : found->second;
  }
  // Ignores the requested type, so one number answers for all collectables.
  std::int32_t GetCollectedCollectables(CollectableBubbleType) const override { return fish; }
  std::int32_t GetCollectedLeaves() const override { return leaves; }

  std::map<ColorBubbleType, std::int32_t> exploded;
  std::int32_t fish = 0;
  std::int32_t leaves = 0;
};

TEST(LevelGoalTest, CompleteOnceTheCounterReachesTheAmount) {
  Counters state;
  CollectCollectablesGoal fish;
  EXPECT_TRUE(fish.IsComplete(state));  // Amount 0 is complete from the start
  fish.Amount = 3;
  for (int collected : {0, 2}) {
    state.fish = collected;
    EXPECT_FALSE(fish.IsComplete(state));
  }
  // 3 is the exact amount and 7 overshoots it. A goal that tested for equality would fail on 7.
  for (int collected : {3, 7}) {
    state.fish = collected;
    EXPECT_TRUE(fish.IsComplete(state));
  }

  CollectLeavesGoal leaves;
  leaves.Amount = 2;
  state.leaves = 1;
  EXPECT_FALSE(leaves.IsComplete(state));
  state.leaves = 2;
  EXPECT_TRUE(leaves.IsComplete(state));
}

TEST(LevelGoalTest, ColourGoalsCountTheirColour) {
  Counters state;
  state.exploded[ColorBubbleType::Blue] = 4;
  state.exploded[ColorBubbleType::Red] = 1;
  CollectBubblesGoal red;
  red.Type = ColorBubbleType::Red;
  red.Amount = 4;
  // Red stands at 1 of 4 while blue stands at 4, so counting the wrong colour or the sum of both
  // would complete this goal.
  EXPECT_FALSE(red.IsComplete(state));
  // Random2 standing for blue this attempt counts blue bubbles.
  CollectRandomBubblesGoal random;
  random.Type = RandomBubbleType::Random2;
  random.ConcreteType = ColorBubbleType::Blue;
  random.Amount = 4;
  EXPECT_TRUE(random.IsComplete(state));
}

TEST(LevelGoalTest, DescriptionsAndKinds) {
  CollectBubblesGoal red;
  red.Type = ColorBubbleType::Red;
  red.Amount = 12;
  EXPECT_EQ(red.ToString(), "Collect 12 red bubbles");
  CollectRandomBubblesGoal random;
  // Type keeps its default here, and the expected text shows that default as random1.
  random.Amount = 5;
  EXPECT_EQ(random.ToString(), "Collect 5 random1 bubbles");
  CollectCollectablesGoal fish;
  fish.Amount = 3;
  EXPECT_EQ(fish.ToString(), "Collect 3 collectables");
  CollectLeavesGoal leaves;
  leaves.Amount = 8;
  EXPECT_EQ(leaves.ToString(), "Collect 8 leaves");
  EXPECT_STREQ(fish.Clone()->KindName(), "CollectCollectablesGoal");
  EXPECT_EQ(fish.Clone()->Amount, 3);
  // Each kind answers the cast of its own class only, also through a copy.
  for (const LevelGoal* goal : {static_cast<const LevelGoal*>(&red), static_cast<const LevelGoal*>(&random),
                                static_cast<const LevelGoal*>(&fish), static_cast<const LevelGoal*>(&leaves)}) {
    const auto copy = goal->Clone();
    EXPECT_EQ(copy->Kind(), goal->Kind());
    // The dynamic_cast gives the reference answer: the same pointer for the matching class, null
    // for the other three. GoalAs must agree in both cases.
    EXPECT_EQ(GoalAs<CollectBubblesGoal>(goal), dynamic_cast<const CollectBubblesGoal*>(goal));
    EXPECT_EQ(GoalAs<CollectRandomBubblesGoal>(goal), dynamic_cast<const CollectRandomBubblesGoal*>(goal));
    EXPECT_EQ(GoalAs<CollectCollectablesGoal>(goal), dynamic_cast<const CollectCollectablesGoal*>(goal));
    EXPECT_EQ(GoalAs<CollectLeavesGoal>(goal), dynamic_cast<const CollectLeavesGoal*>(goal));
  }
}

}  // namespace
}  // namespace KorrinMirthbay
