/*
 * Starts a level of twenty bubbles and checks that one life is spent at once, with the refill
 * countdown running and the time of the next life stored.
 */
#include "content/PlaySceneFixture.h"
#include "economy/CheckForFreeLives.h"

namespace KorrinMirthbay::content {
namespace {

using PlaySceneLivesTest = PlaySceneTest;

TEST_F(PlaySceneLivesTest, StartingALevelSpendsALifeAndStartsTheRefill) {
  Start(TenColumnLevel(4, 20));
  EXPECT_EQ(ProgressKeys::NumLives().Get(), config.MaxLives - 1);
  ASSERT_NE(screen->FreeLivesChecker, nullptr);
  EXPECT_TRUE(screen->FreeLivesChecker->IsRunningCountdown());
  EXPECT_TRUE(ProgressKeys::NextLifeTime().Exists());
}

}  // namespace
}  // namespace KorrinMirthbay::content
