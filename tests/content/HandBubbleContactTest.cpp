// The bubbles in the player's hand are no landing place: a shot flies past the next bubble, and a
// swap that brushes the two together leaves them free to stop at the top edge later.
#include "PlaySceneFixture.h"
#include "level/Bubble.h"
#include "level/LevelUtils.h"
#include "logic/GameLogic.h"

namespace KorrinMirthbay::content {
namespace {

// Seven columns (large pieces, so the next bubble sits close to a low shot's path), bubbles only
// at the sides so that the middle columns are open up to the top edge.
const char* kOpenMiddleLevel =
    "MODE 1\nSIZE 7/2\nLIMIT 0/20\nCOLOR LIMIT 3\nSTARS 100/300/450\nPOWERUPS 0/0/0/0\n"
    "61 1 0 0 0 2 2\n"
    "1 1 0 0 2 2\n";

Bubble* HandBubble(engine::GameObject* go) { return go ? go->GetComponent<Bubble>() : nullptr; }

TEST_F(PlaySceneTest, ALowShotFliesPastTheNextBubbleOntoTheBoard) {
  Start(kOpenMiddleLevel);
  ASSERT_TRUE(player->WaitUntilShotAllowed());
  Bubble* next = HandBubble(Queue().SecondaryBubble());
  Bubble* held = HandBubble(Queue().PrimaryBubble());
  ASSERT_TRUE(next && held);
  ASSERT_TRUE(player->Shoot(32.0f));
  player->WaitUntilSettled();
  EXPECT_NE(screen->GameLogic->LastTouchedBubble(), next);
  EXPECT_TRUE(screen->GameLogic->IsOnBoard(*held));
  EXPECT_LE(held->Row, 2) << "the shot reached the pieces at the top";
  EXPECT_FALSE(next->CollidingWithAnotherBubble);
  EXPECT_TRUE(LevelUtils::FindFloatingIslands(*screen->GetLevel()).empty());
  EXPECT_TRUE(player->WaitUntilShotAllowed()) << "the input lock is released";
}

TEST_F(PlaySceneTest, AfterSwapsAShotUpAnOpenColumnStillStopsAtTheTopEdge) {
  Start(kOpenMiddleLevel);
  for (int round = 0; round < 3; ++round) {
    ASSERT_TRUE(player->WaitUntilShotAllowed());
    ASSERT_TRUE(player->PressSwap());
    Bubble* held = HandBubble(Queue().PrimaryBubble());
    ASSERT_NE(held, nullptr);
    EXPECT_FALSE(held->CollidingWithAnotherBubble) << "round " << round;
    ASSERT_TRUE(player->Shoot(90.0f));
    player->WaitUntilSettled();
    EXPECT_FALSE(held->IsShooting()) << "round " << round;
    EXPECT_TRUE(screen->GameLogic->IsOnBoard(*held)) << "round " << round;
  }
  EXPECT_TRUE(player->WaitUntilShotAllowed());
}

}  // namespace
}  // namespace KorrinMirthbay::content
