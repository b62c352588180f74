// Long runs: many shots through the pools, and many visits of a play scene.
#include <gtest/gtest.h>

#include <map>

#include "core/BubblesCollectedEvent.h"
#include "core/EventManager.h"
#include "core/PooledObject.h"
#include "logic/MatchFixture.h"

namespace KorrinMirthbay::testing {
namespace {

class LongRunTest : public MatchFixture {
protected:
  // Lands a random shooting colour under a random piece of the lowest row, or at the top edge
  // when the board is empty.
  void ShootOnce() {
    Bubble* shot = factory->CreateRandomColorBubble();
    const int ground = level->GetGround();
    if (ground < 0) {
      shot->GetTransform().SetPosition(SlotPosition(0, engine::Random::Range(0, level->Columns)));
      queue.LastShot = shot;
      logic->HandleTopRowMatches(*shot);
      return;
    }
    std::vector<Bubble*> lowest;
    for (int c = 0; c < level->RowWidth(ground); ++c) {
      if (At(ground, c)) lowest.push_back(At(ground, c));
    }
    Bubble* touched = lowest[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(lowest.size())))];
    for (const auto& tile :
         LevelUtils::GetEmptyNeighbours(*level, touched->Row, touched->Column, logic->LayoutInfo())) {
      if (tile.Row > touched->Row) {
        LandPiece(*shot, tile.Row, tile.Column, touched->Row, touched->Column);
        return;
      }
    }
    FAIL() << "no free tile below the lowest row";
  }

  // Instances each pool made that are neither idle in it nor in use: lost to the pool.
  std::map<ObjectPool*, int> LostInstances() const {
    std::map<ObjectPool*, int> inUse;
    for (PooledObject* pooled : engine::GameObject::FindObjectsOfType<PooledObject>()) ++inUse[pooled->Pool];
    std::map<ObjectPool*, int> lost;
    for (const auto& pools : {bubblePool->AllPools(), fxPool->AllPools()}) {
      for (ObjectPool* pool : pools) {
        const int missing = pool->CreatedCount() - static_cast<int>(pool->IdleCount()) - inUse[pool];
        if (missing != 0) lost[pool] = missing;
      }
    }
    return lost;
  }
};

// The board of this run grows (shots land under the lowest row), so pools grow with it; what
// must never happen is an instance that is neither idle in its pool nor in use.
TEST_F(LongRunTest, TwoHundredShotsLoseNoPooledInstance) {
  LoadBoard("SIZE 8/4\n1 2 3 1 2 3 1 2\n3 1 2 3 1 2 3\n2 3 1 2 3 1 2 3\n1 2 3 1 2 3 1\n");
  for (int shot = 0; shot < 200; ++shot) {
    ShootOnce();
    Step(1.3);
  }
  Step(3.0);
  EXPECT_TRUE(LostInstances().empty());
  EXPECT_GT(logic->GetGameState().Score, 0);
  EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "This should never happen. Aborting loop."));
}

TEST(PlaySceneVisitsTest, EveryVisitKeepsOneLiveGameStateOnTheBus) {
  engine::Engine engine;
  const std::size_t before =
      EventManager::HasEntry<BubblesCollectedEvent>() ? EventManager::ListenerCount<BubblesCollectedEvent>() : 0;
  GameLogic* current = nullptr;
  engine.RegisterScene("Play",
                       [&current] { current = &engine::GameObject::Create("GameLogic")->AddComponent<GameLogic>(); });
  for (int visit = 0; visit < 25; ++visit) {
    engine.LoadScene("Play");
    engine.Step(0.02f);
    EXPECT_EQ(EventManager::ListenerCount<BubblesCollectedEvent>(), before + 1) << "visit " << visit;
    EventManager::RaiseEvent(BubblesCollectedEvent(ColorBubbleType::Red, 1));
    EXPECT_EQ(current->GetGameState().GetExplodedBubbles(ColorBubbleType::Red), 1);
  }
}

}  // namespace
}  // namespace KorrinMirthbay::testing
