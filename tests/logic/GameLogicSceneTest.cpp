// Scene tests of the match engine: shots land on boards built from level texts, the clock is
// stepped by hand, and the board, the counters, the log and the fakes are checked.
#include <gtest/gtest.h>

#include <type_traits>
#include <utility>

#include "bubbles/BlockerBubble.h"
#include "bubbles/BoosterBubble.h"
#include "bubbles/ColorBubble.h"
#include "bubbles/Falling.h"
#include "core/DyingStore.h"
#include "core/ProgressKeys.h"
#include "level/CollectBubblesGoal.h"
#include "logic/MatchFixture.h"

namespace KorrinMirthbay::testing {
namespace {

using SceneTest = MatchFixture;

// Others read the verdict like a field and cannot write it; the scene wires every collaborator
// at once, and a forgotten one is named in the log when the match engine starts.
static_assert(!std::is_assignable_v<decltype((std::declval<GameLogic&>().GameWon)), bool>);
static_assert(std::is_convertible_v<decltype((std::declval<GameLogic&>().GameLost)), bool>);

// Wire is given only the configuration, so the other seven collaborators stay null. The expected
// list is compared as a vector, so the order of the names matters as well as the names themselves.
TEST(GameLogicWiringTest, StartNamesTheCollaboratorsTheSceneForgot) {
  engine::Engine engine;
  engine::CaptureSink log;
  auto& logic = engine::GameObject::Create("GameLogic")->AddComponent<GameLogic>();
  GameConfiguration config;
  logic.Wire({.GameConfig = &config});
  EXPECT_EQ(logic.MissingReferences(),
            (std::vector<std::string>{"GameScreen", "GameScroll", "PlayerBubbles", "BubbleFactory", "GameUi", "FxPool",
                                      "ScoreTextPool"}));
  // The warning belongs to the component's start, which runs with the first engine step and not
  // inside Wire, so one step has to pass before the log is read.
  engine.Step(0.02f);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                           "GameLogic started without GameScreen, GameScroll, PlayerBubbles, BubbleFactory"));
  EXPECT_FALSE(logic.GameWon);
}

TEST_F(SceneTest, AGroupOfThreePopsAndAGroupOfTwoDoesNot) {
  // Four pieces on top and one below make 5. The first shot brings the board to 6, the second to
  // 7, and the pop of three leaves 4.
  LoadBoard("SIZE 4/2\n1 2 2 2\n0 0 3 0\n");
  // Blue joining one blue: a group of 2 stays.
  Land(1, 1, 0, 0, 0);
  Step(1.0);
  EXPECT_EQ(Occupied(), 6);
  EXPECT_EQ(logic->GetGameState().Score, 0);
  // A third blue below them, in a row the board grows for: all three pop.
  Land(1, 2, 0, 1, 0);
  // The board was loaded with 2 rows, and the landings at rows 1 and 2 have brought it to 4.
  EXPECT_EQ(level->Rows, 4) << "a landing below the last row adds a row";
  Step(1.5);
  EXPECT_EQ(At(0, 0), nullptr);
  EXPECT_EQ(At(1, 0), nullptr);
  EXPECT_EQ(At(2, 0), nullptr);
  EXPECT_EQ(Occupied(), 4);
  EXPECT_EQ(logic->GetGameState().GetExplodedBubbles(ColorBubbleType::Blue), 3);
  // Three pops at the fixture's DefaultBubbleScore of 10 give 30. The pair that stayed added
  // nothing.
  EXPECT_EQ(logic->GetGameState().Score, 30);
  EXPECT_EQ(ui.ShownScore, 30);
  // One "Bubble" for each of the two landings, one "Explode" for each of the three popped bubbles,
  // and a single orb fill because the pair started no batch.
  EXPECT_EQ(SoundCount("Bubble"), 2);
  EXPECT_EQ(SoundCount("Explode"), 3);
  EXPECT_EQ(queue.OrbFills, 1);
}

TEST_F(SceneTest, FivePopsOneTenthApartNearestToTheShotFirst) {
  LoadBoard("SIZE 5/2\n1 1 1 1 2\n0 0 0 3 0\n");
  // The pieces are remembered by pointer before the shot lands, since their slots are empty once
  // they pop. The first place waits for the shot, which does not exist yet.
  Bubble* expected[] = {nullptr, At(0, 0), At(0, 1), At(0, 2), At(0, 3)};
  Bubble* shot = Land(1, 1, 0, 0, 0);
  expected[0] = shot;
  std::vector<std::pair<Bubble*, double>> removals;
  std::vector<Bubble*> watching(std::begin(expected), std::end(expected));
  // The limit of 150 frames, or 1.5 s, ends the loop even when a bubble stays on the board. The
  // size check after it then reports the missing pop.
  for (int frame = 0; frame < 150 && !watching.empty(); ++frame) {
    engine.Step(kFrame);
    for (auto it = watching.begin(); it != watching.end();) {
      // A popped bubble's object turns inactive, so the first frame that finds it so is taken as
      // the time of the pop, exact to one frame.
      if (!(*it)->Owner().ActiveSelf()) {
        removals.emplace_back(*it, engine::Time::Now());
        // erase returns the element after the removed one, so the iterator advances by hand only
        // in the other branch. Advancing in both would skip a bubble that popped in the same
        // frame.
        it = watching.erase(it);
      } else {
        ++it;
      }
    }
  }
  ASSERT_EQ(removals.size(), 5u);
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(removals[i].first, expected[i]) << "pop " << i;
    // Times count from the first pop, so the delay before the batch does not matter. For i = 4 the
    // gap must be 0.4 s, give or take 0.015 s for the frame grid.
    EXPECT_NEAR(removals[i].second - removals[0].second, 0.1 * static_cast<double>(i), kFrame * 1.5) << "pop " << i;
  }
  EXPECT_NE(At(0, 4), nullptr);
  EXPECT_NE(At(1, 3), nullptr);
}

TEST_F(SceneTest, IceTakesTheRemovalAndACloudGoesWithItsBubble) {
  // The shot, the plain 1, the iced 101 and the clouded 201 form one blue group of four. It
  // reaches the clouded bubble only through the iced one, so ice does not keep a bubble out of a
  // match.
  LoadBoard("SIZE 4/2\n1 101 201 2\n0 0 0 3\n");
  ColorBubble* iced = At<ColorBubble>(0, 1);
  Land(1, 1, 0, 0, 0);
  Step(1.5);
  // The same object must still stand in the slot, not a new bubble put in its place.
  EXPECT_EQ(At(0, 1), iced);
  EXPECT_EQ(iced->CoverType, CoverType::None);
  EXPECT_EQ(iced->Cover(), nullptr) << "the broken ice went back to its pool";
  EXPECT_FALSE(iced->IsBeingDestroyed);
  EXPECT_EQ(At(0, 2), nullptr) << "the clouded bubble goes with its cloud";
  // Four bubbles matched but only three count, because the iced one lost its cover instead of
  // itself. The score of 30 follows from the same three.
  EXPECT_EQ(logic->GetGameState().GetExplodedBubbles(ColorBubbleType::Blue), 3);
  EXPECT_EQ(logic->GetGameState().Score, 30);
  EXPECT_EQ(SoundCount("Ice"), 1);
  EXPECT_EQ(SoundCount("Cloud"), 1);
}

TEST_F(SceneTest, ALeafIsReleasedOnceAndNotUnderIce) {
  LoadBoard("SIZE 4/2\n1 1 102 2\n0 0 0 3\n", true);
  // The slot in leaves is set to null at the release, so the object has to be remembered
  // beforehand to follow it back to its pool.
  engine::GameObject* firstLeaf = leaves[0];
  Land(1, 1, 0, 0, 0);
  // Half a second is enough for both pops and their releases, yet well short of the two seconds a
  // released leaf stays out. The leaf must therefore still be active further down.
  Step(0.5);
  EXPECT_EQ(leaves[0], nullptr);
  EXPECT_EQ(leaves[1], nullptr);
  EXPECT_NE(leaves[2], nullptr);
  EXPECT_EQ(logic->GetGameState().CollectedLeaves, 2);
  EXPECT_EQ(SoundCount("Leaf"), 2);
  // An iced top-row bubble releases nothing when its ice breaks.
  logic->DestroyBubble(At(0, 2), true);
  EXPECT_NE(leaves[2], nullptr);
  EXPECT_EQ(logic->GetGameState().CollectedLeaves, 2);
  ASSERT_TRUE(firstLeaf->ActiveSelf());
  Step(2.0);
  EXPECT_FALSE(firstLeaf->ActiveSelf()) << "back in its pool two seconds after the release";
  Leaf* leaf = firstLeaf->GetComponent<Leaf>();
  // A pool hands the same object out again, so a returned leaf must already have its starting
  // look: tears shown and mouth at full scale.
  EXPECT_TRUE(leaf->Tears()->ActiveSelf());
  EXPECT_EQ(leaf->Mouth()->GetTransform().LocalScale(), (engine::Vector3{1.0f, 1.0f, 1.0f}));
}

TEST_F(SceneTest, StonesGoWithAPoppedNeighbourAndIronNever) {
  // The popped blue at (0, 1) touches the stone 30 at (0, 2). The iron 31 at (0, 3) lies next to
  // that stone and still stays.
  LoadBoard("SIZE 5/2\n1 1 30 31 2\n0 0 0 3\n");
  Land(1, 1, 0, 0, 0);
  Step(1.5);
  EXPECT_EQ(At(0, 2), nullptr);
  EXPECT_NE(At<BlockerBubble>(0, 3), nullptr);
  // Three blues and one stone at 10 points each make 40.
  EXPECT_EQ(logic->GetGameState().Score, 40) << "the stone is scored like any bubble";
  EXPECT_EQ(SoundCount("Stone"), 1);
  // An iron blocker in a batch stays; the batch still ends with its drop check and scroll.
  const int requests = scroll.Requests;
  logic->DestroyTiles({At(0, 3)}, false, true);
  Step(0.5);
  EXPECT_NE(At(0, 3), nullptr);
  EXPECT_GT(scroll.Requests, requests);
}

TEST_F(SceneTest, ABombCaughtInABatchStartsItsOwnBatchWithoutTheFirstBatchsBubbles) {
  // The shot at (1, 0) touches the first bomb at (0, 1). That bomb reaches the second one at (0,
  // 2), whose own reach adds (0, 3) and (1, 2).
  LoadBoard("SIZE 5/2\n1 20 20 3 4\n0 5 5 6\n");
  Bubble* secondBomb = At(0, 2);
  Bubble* beyondFirst = At(0, 3);
  Bubble* belowSecond = At(1, 2);
  Land(2, 1, 0, 0, 1);
  bool sawSecondBatch = false;
  for (int frame = 0; frame < 100; ++frame) {
    engine.Step(kFrame);
    // The second bomb turning inactive marks the frame in which its own batch is the current one.
    // The flag limits the comparison to that first frame, as the list may change afterwards.
    if (!sawSecondBatch && !secondBomb->Owner().ActiveSelf()) {
      sawSecondBatch = true;
      // The first bomb's own resolution is wholly inside the first batch, so it started an
      // empty batch before this one; the second bomb's batch names only its outer neighbours
      // (and itself, already being destroyed).
      std::vector<Bubble*> batch = logic->CurrentExplodingBubbles();
      // Vectors compare element by element, so this fixes the order as well as the content: the
      // two outer neighbours first, the bomb itself last.
      EXPECT_EQ(batch, (std::vector<Bubble*>{beyondFirst, belowSecond, secondBomb}));
    }
  }
  EXPECT_TRUE(sawSecondBatch);
  EXPECT_EQ(At(0, 3), nullptr);
  EXPECT_EQ(At(1, 2), nullptr);
  // The 4 and the 6 lie outside the reach of both bombs, so the chain has to end before them.
  EXPECT_NE(At(0, 4), nullptr);
  EXPECT_NE(At(1, 3), nullptr);
  EXPECT_EQ(SoundCount("Bomb"), 2);
  // The three fills come from the landing's batch, the empty one of the first bomb and the one of
  // the second bomb.
  EXPECT_EQ(queue.OrbFills, 3) << "every batch fills the orb, an empty one too";
}

TEST_F(SceneTest, TheLastShotsVerdictWaitsForTheBatchItsBombChainedInto) {
  // The fish at (0, 3) is only reached by the second bomb's batch, which is still popping when
  // the first batch ends.
  LoadBoard("SIZE 5/2\n1 20 20 61 4\n0 5 5 6\n", false, true);
  // One bubble left with none loaded is the state that counts as a loss when the goals are open.
  // Only a verdict that waits for the second batch can find the fish collected.
  queue.BubblesLeft = 1;
  queue.Loaded = false;
  Land(2, 1, 0, 0, 1);
  bool lostOnTheWay = false;
  for (int frame = 0; frame < 240; ++frame) {
    engine.Step(kFrame);
    // The flag is gathered over all 240 frames because a loss declared early and replaced by the
    // win later would not show in a check at the end.
    lostOnTheWay = lostOnTheWay || logic->GameLost;
  }
  EXPECT_FALSE(lostOnTheWay);
  EXPECT_TRUE(logic->GameWon);
  EXPECT_EQ(screen.OutOfBubblesPopups, 0);
  // A batch or delayed step still counted here would keep a later verdict waiting, so the count
  // must be back at zero once everything has played out.
  EXPECT_EQ(logic->PendingEffects(), 0);
}

TEST_F(SceneTest, AHangingIslandDropsAfterTheLastExplosionAndTheGoalCheckFollows) {
  auto goal = std::make_unique<CollectBubblesGoal>();
  goal->Type = ColorBubbleType::Orange;
  goal->Amount = 1;
  // keepGoals is true because the leaf goal LoadBoard would otherwise add is out of reach and
  // would prevent the win expected below.
  LoadBoard("SIZE 4/2\n1 1 0 2\n0 3 0\n", false, true);
  // The goal is added after LoadBoard, which assigns info anew and would throw away a goal put
  // there earlier.
  info.Goals.push_back(std::move(goal));
  Bubble* lastPopped = At(0, 1);
  Bubble* hanging = At(1, 1);
  Land(1, 1, 0, 0, 0);
  double poppedAt = -1.0;
  double droppedAt = -1.0;
  bool wonBeforeDrop = false;
  for (int frame = 0; frame < 100; ++frame) {
    engine.Step(kFrame);
    if (poppedAt < 0 && !lastPopped->Owner().ActiveSelf()) poppedAt = engine::Time::Now();
    if (droppedAt < 0 && !At(1, 1)) {
      droppedAt = engine::Time::Now();
    } else if (droppedAt < 0 && logic->GameWon) {
      wonBeforeDrop = true;
    }
  }
  // Both times start at -1, so a drop that was not seen fails here and does not reach the
  // subtraction with a made-up time.
  ASSERT_GT(droppedAt, 0.0);
  // The drop follows the last pop by 0.04 s, which is four frames, with 0.015 s of tolerance for
  // the frame grid.
  EXPECT_NEAR(droppedAt - poppedAt, 0.04, kFrame * 1.5);
  EXPECT_FALSE(wonBeforeDrop);
  EXPECT_TRUE(logic->GameWon);
  EXPECT_EQ(screen.LevelCompletedAnimations, 1);
  // The supply still holds the fake's default of 20 bubbles, so the win plays the end sequence.
  // With a single bubble left the win popup opens instead, as WinProgressTest checks.
  EXPECT_EQ(queue.EndSequences, 1);
  EXPECT_TRUE(hanging->Owner().GetComponent<Falling>()->IsFalling());
  EXPECT_EQ(logic->GetGameState().Score, 40) << "a falling bubble is scored";
  Step(2.0);
  EXPECT_FALSE(hanging->Owner().ActiveSelf()) << "back in its pool after the fall";
}

TEST_F(SceneTest, AStickyIslandOfThreeStaysAndALoneStickyIsRemovedInPlace) {
  // Once the blues pop, the 33 at (1, 1) and the two 3s joined to it have nothing above them. As
  // an island of three with a sticky piece they stay where they are.
  LoadBoard("SIZE 5/3\n1 1 0 0 2\n0 33 3 0\n0 0 3 0 0\n");
  Land(1, 1, 0, 0, 0);
  Step(1.5);
  EXPECT_NE(At(1, 1), nullptr);
  EXPECT_NE(At(1, 2), nullptr);
  EXPECT_NE(At(2, 2), nullptr);
  EXPECT_EQ(SoundCount("Sticky"), 0);
}

TEST_F(SceneTest, ALoneStickyLeftHangingIsRemovedInPlaceWithItsSound) {
  // Here the 33 hangs alone once the blues are gone, unlike the island of three in the test
  // before, and that difference decides its removal.
  LoadBoard("SIZE 4/2\n1 1 0 2\n0 33 0\n");
  Bubble* sticky = At(1, 1);
  Land(1, 1, 0, 0, 0);
  Step(1.5);
  EXPECT_EQ(At(1, 1), nullptr);
  EXPECT_FALSE(sticky->Owner().ActiveSelf()) << "removed at once, not thrown off";
  EXPECT_FALSE(sticky->Owner().GetComponent<Falling>()->IsFalling());
  EXPECT_EQ(SoundCount("Sticky"), 1);
  // Three blues and the sticky piece at 10 points each: removal in place scores as a fall does.
  EXPECT_EQ(logic->GetGameState().Score, 40);
}

TEST_F(SceneTest, AVoidChainPopsOneSecondAfterTheBatchAndHoldsTheInputLockHalfASecondMore) {
  LoadBoard("SIZE 5/2\n5 5 32 5 5\n0 0 0 3\n");
  screen.IsInputLocked = true;  // taken by the launch
  Land(5, 1, 0, 0, 0);
  double chainStart = -1.0;
  // The loop stops in the first frame that shows the chain, so the steps below are measured from
  // its start, exact to one frame.
  for (int frame = 0; frame < 100 && chainStart < 0; ++frame) {
    engine.Step(kFrame);
    if (logic->IsChainingVoids) chainStart = engine::Time::Now();
  }
  ASSERT_GT(chainStart, 0.0);
  ColorBubble* turned = At<ColorBubble>(0, 2);
  ASSERT_NE(turned, nullptr) << "the void became a red bubble";
  EXPECT_EQ(turned->Type, ColorBubbleType::Red);
  EXPECT_EQ(SoundCount("Void"), 1);
  EXPECT_EQ(logic->VoidCounter(), 1);
  // The test set IsInputLocked directly without calling LockInput, so this one call is the chain
  // taking the lock for itself.
  EXPECT_EQ(screen.Locks, 1);
  // The time since the chain began is 0.95 s here, just short of the one second wait.
  Step(0.95);
  EXPECT_NE(At(0, 2), nullptr) << "the chain waits a second";
  // Now 1.40 s have passed. The three pops, 0.1 s apart from 1.0 s on, are over at about 1.2 s,
  // while the chain holds on until 1.5 s.
  Step(0.45);
  EXPECT_EQ(At(0, 2), nullptr);
  EXPECT_EQ(At(0, 3), nullptr);
  EXPECT_EQ(At(0, 4), nullptr);
  EXPECT_TRUE(screen.IsInputLocked) << "scrolls may not unlock while the chain runs";
  // This brings the time to 1.55 s, just past the end of the chain, where the lock must be
  // released.
  Step(0.15);
  EXPECT_FALSE(logic->IsChainingVoids);
  EXPECT_EQ(logic->VoidCounter(), 0);
  EXPECT_FALSE(screen.IsInputLocked);
  EXPECT_TRUE(logic->NewBubbles().empty());
  // Three reds come from the landing, namely the shot, (0, 0) and (0, 1). Three more come from the
  // chain: the turned void, (0, 3) and (0, 4).
  EXPECT_EQ(logic->GetGameState().GetExplodedBubbles(ColorBubbleType::Red), 6);
}

TEST_F(SceneTest, APrismAndThePrismsJoinedToItTakeTheShotsColourBeforeTheMatch) {
  // Red shot against two joined prisms: three reds pop, the far prism included.
  LoadBoard("SIZE 5/2\n2 2 2 2 2\n34 34 0 0\n");
  // The shot touches only the prism at (1, 1). The one at (1, 0) can take the colour only by being
  // joined to it.
  Land(5, 1, 2, 1, 1);
  Step(1.5);
  EXPECT_EQ(At(1, 0), nullptr);
  EXPECT_EQ(At(1, 1), nullptr);
  EXPECT_EQ(At(1, 2), nullptr);
  EXPECT_EQ(logic->GetGameState().GetExplodedBubbles(ColorBubbleType::Red), 3);
  // Two prisms were painted, yet the sound is asked for once per landing and not once per prism.
  EXPECT_EQ(SoundCount("Prism"), 1);
  // Seven pieces and the shot make 8. Three pop, and the top row of five stays.
  EXPECT_EQ(Occupied(), 5);
}

TEST_F(SceneTest, APaintedPrismThatMakesNoGroupStaysAsABubbleOfTheShotsColour) {
  LoadBoard("SIZE 5/2\n2 2 34 2 2\n0 0 0 0\n");
  Land(1, 1, 2, 0, 2);
  Step(1.5);
  ASSERT_NE(At<ColorBubble>(0, 2), nullptr);
  EXPECT_EQ(At<ColorBubble>(0, 2)->Type, ColorBubbleType::Blue);
  EXPECT_NE(At<ColorBubble>(1, 2), nullptr) << "a group of two stays";
  EXPECT_EQ(SoundCount("Prism"), 1);
  // A second blue against the pair pops all three: the prism is an ordinary bubble now.
  Land(1, 1, 1, 0, 1);
  Step(1.5);
  EXPECT_EQ(At(0, 2), nullptr);
  EXPECT_EQ(SoundCount("Prism"), 1);
}

TEST_F(SceneTest, VoidBornBubblesThatMatchNothingStayAndStartNoChain) {
  // The turned void at (0, 2) is left with no red neighbour, because the reds beside it popped
  // with the shot and (0, 3) holds a 1.
  LoadBoard("SIZE 5/2\n5 5 32 1 2\n0 0 0 3\n");
  Land(5, 1, 0, 0, 0);
  Step(2.5);
  ASSERT_NE(At<ColorBubble>(0, 2), nullptr);
  EXPECT_EQ(At<ColorBubble>(0, 2)->Type, ColorBubbleType::Red);
  // No chain started, so nothing called LockInput. The bubble stays listed in NewBubbles all the
  // same.
  EXPECT_EQ(screen.Locks, 0);
  EXPECT_EQ(logic->NewBubbles().size(), 1u) << "tested again by the next chain";
}

TEST_F(SceneTest, AShotAtTheTopEdgeSettlesInTheNearestTopRowColumnTheRightOneOnATie) {
  LoadBoard("SIZE 5/2\n1 0 0 0 0\n3 0 0 0\n");
  Bubble* shot = factory->CreateBubble(2);
  // Halfway between columns 2 and 3 both slots are equally near, which forces the tie that column
  // 3 has to win.
  const engine::Vector2 middle = (SlotPosition(0, 2) + SlotPosition(0, 3)) * 0.5f;
  shot->GetTransform().SetPosition(middle);
  shot->Shoot({0.0f, 1.0f});
  queue.LastShot = shot;
  // The shot has touched no piece, so there is nothing to pass to Stop. The landing at the top
  // edge is called directly instead.
  logic->HandleTopRowMatches(*shot);
  EXPECT_FALSE(shot->IsShooting());
  EXPECT_EQ(At(0, 3), shot);
  EXPECT_TRUE(logic->DidBubbleCollideWithTop());
  Step(0.1);
  EXPECT_EQ(shot->GetTransform().Position().XY(), SlotPosition(0, 3));
}

TEST_F(SceneTest, ALandingNeighbourhoodWithoutAFreeTileStillSettlesTheShotAndUnlocks) {
  LoadBoard("SIZE 3/2\n1 2 3\n4 5\n");
  screen.IsInputLocked = true;
  // The slot asked for is already taken by the 2 that the shot touches, and the full board leaves
  // no free tile around it.
  Bubble* shot = Land(6, 0, 1, 0, 1);  // wedged at the middle of the full top row
  EXPECT_TRUE(logic->IsOnBoard(*shot));
  EXPECT_GE(shot->Row, 1) << "the nearest free tile that hangs from the board";
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "No free tile around (0, 1)"));
  // The 0.35 s shake and the 0.5 s scroll delay of the fakes end at 0.85 s, so one second covers
  // the unlock.
  Step(1.0);
  EXPECT_EQ(SoundCount("Bubble"), 1);
  EXPECT_FALSE(screen.IsInputLocked);
}

TEST_F(SceneTest, TheLandingNudgesFourRowsAndShakesTheShotBeforeTheScroll) {
  LoadBoard("SIZE 4/3\n1 2 3 4\n5 6 1\n2 3 4 5\n");
  Land(6, 3, 0, 2, 0);
  // The shot lands in row 3. Rows 2 and 4, one away, get 0.05, and rows 1 and 5, two away, get
  // half of that. Row 3 itself is not pushed.
  EXPECT_EQ(screen.NeighbourPushes,
            (std::vector<std::pair<int, float>>{{1, 0.025f}, {2, 0.05f}, {4, 0.05f}, {5, 0.025f}}));
  EXPECT_EQ(screen.Shakes, (std::vector<float>{0.05f}));
  // The fake shake ends after 0.35 s, so 0.3 s is still before the scroll request and the next 0.1
  // s passes it.
  Step(0.3);
  EXPECT_EQ(scroll.Requests, 0);
  Step(0.1);
  EXPECT_EQ(scroll.Requests, 1) << "asked for when the shake ends";
}

// One row gives the saved next level before the win and the level being won, then the two progress
// values expected after it.
struct WinCase {
  int storedNext;  // 0: key absent
  int levelNumber;
  int expectedNext;
  int expectedUnlocked;
};

class WinProgressTest : public MatchFixture, public ::testing::WithParamInterface<WinCase> {};

TEST_P(WinProgressTest, AWinAdvancesTheNextLevelOnlyFromTheCurrentOne) {
  const WinCase c = GetParam();
  // For 0 the key is left unset, so that row tests the default. A win at level 1 must then still
  // move the next level to 2.
  if (c.storedNext != 0) ProgressKeys::NextLevel().Set(c.storedNext);
  // The MODE line carries the level number. Without a goal in the text or the added leaf goal
  // nothing is left to reach, so the first CheckGoals wins.
  LoadBoard("MODE " + std::to_string(c.levelNumber) + "\nSIZE 3/1\n1 2 3\n", false, true);
  queue.BubblesLeft = 1;
  logic->CheckGoals();
  EXPECT_TRUE(logic->GameWon);
  EXPECT_FALSE(logic->GameStarted);
  EXPECT_EQ(ProgressKeys::NextLevel().Get(), c.expectedNext);
  EXPECT_EQ(ProgressKeys::UnlockedNextLevel().Get(), c.expectedUnlocked);
  EXPECT_EQ(screen.WinPopups, 1) << "one bubble left: the win popup at once";
  EXPECT_EQ(queue.EndSequences, 0);
  logic->CheckGoals();
  EXPECT_EQ(screen.WinPopups, 1) << "a second check changes nothing";
}

INSTANTIATE_TEST_SUITE_P(Progress, WinProgressTest,
                         ::testing::Values(WinCase{5, 5, 6, 1}, WinCase{5, 3, 5, 0}, WinCase{0, 1, 2, 1}),
                         [](const ::testing::TestParamInfo<WinCase>& row) {
                           // Test names may hold only letters, digits and underscores and must
                           // differ within the suite. The first row becomes Level5WithStoredNext5,
                           // the last Level1WithNoStoredNext.
                           return "Level" + std::to_string(row.param.levelNumber) +
                                  (row.param.storedNext == 0 ? std::string("WithNoStoredNext")
                                                             : "WithStoredNext" + std::to_string(row.param.storedNext));
                         });

// The verdict stores the win, leftover bonus included, before any of it plays out on screen.
TEST_F(SceneTest, AWinStoresTheStarsAndBestScoreOfTheTableAtTheVerdict) {
  struct Case {
    std::int32_t score;
    std::int32_t leftovers;  // bubbles still in the supply, each worth 10 points
    std::int32_t previousBest;
    std::int32_t earned;
    std::int32_t stored;  // 0: nothing stored
  };
  // Thresholds 100, 200, 300.
  const Case cases[] = {
      {250, 1, 0, 2, 2}, {250, 1, 2, 2, 2}, {250, 1, 3, 2, 3}, {150, 1, 0, 1, 1}, {150, 1, 2, 1, 2}, {50, 1, 0, 0, 0},
      {50, 1, 3, 0, 3},  {300, 1, 3, 3, 3}, {280, 2, 0, 3, 3}, {180, 3, 1, 2, 2}, {90, 2, 0, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.score) + " + " + std::to_string(c.leftovers) + " over " +
                 std::to_string(c.previousBest));
    // Assigning a fresh store to the same object drops the keys of the previous row, while the
    // installation made for that object stays in place.
    store = engine::MemoryStore();
    if (c.previousBest > 0) ProgressKeys::LevelStars(screen.PlayedLevel).Set(c.previousBest);
    ProgressKeys::LevelScore(screen.PlayedLevel).Set(200);
    LoadBoard("MODE 1\nSIZE 3/1\nSTARS 100/200/300\n1 2 3\n", false, true);
    logic->Reset();
    logic->GetGameState().Score = c.score;
    queue.BubblesLeft = c.leftovers;
    logic->CheckGoals();
    ASSERT_TRUE(logic->GetWinResult());
    // Leftovers pay only from two upwards: 280 with two left gives 300 and the third star, while
    // 250 with one left stays 250 and keeps two.
    const std::int32_t total = c.score + (c.leftovers >= 2 ? c.leftovers * 10 : 0);
    EXPECT_EQ(logic->GetWinResult()->Score, total);
    EXPECT_EQ(logic->GetWinResult()->Stars, c.earned);
    // The stored value is the larger of earned and previous stars. A score of 150 earns 1, but a
    // previous 2 stays 2.
    EXPECT_EQ(ProgressKeys::LevelStars(screen.PlayedLevel).Get(), c.stored);
    EXPECT_EQ(ProgressKeys::LevelStars(screen.PlayedLevel).Exists(), c.stored > 0) << "a starless win stores none";
    EXPECT_EQ(ProgressKeys::LevelScore(screen.PlayedLevel).Get(), std::max(total, 200)) << "the best only rises";
    EXPECT_EQ(logic->GetGameState().Score, c.score) << "the bonus itself is paid out on screen later";
  }
}

// A kill at any write of the verdict leaves the whole win in the save, or none of it.
TEST_F(SceneTest, AKillDuringTheVerdictLeavesTheWinWholeOrAbsent) {
  LoadBoard("MODE 1\nSIZE 3/1\nSTARS 100/200/300\n1 2 3\n", false, true);
  const std::vector<std::string> keys = {
      std::string(ProgressKeys::LevelStarsPrefix) + "1", std::string(ProgressKeys::LevelScorePrefix) + "1",
      std::string(ProgressKeys::NextLevelName), std::string(ProgressKeys::UnlockedNextLevelName)};
  bool sawWhole = false;
  // The budgets run from 0 to 5 writes, so the kill can strike before, between and after the
  // writes for the four keys.
  for (int writes = 0; writes < 6; ++writes) {
    DyingStore dying(writes);
    {
      // The inner block ends this installation before the store is read, and the fixture's own
      // store serves again afterwards.
      const engine::Prefs::Installation install(dying);
      // CheckGoals changes nothing once a win is declared, so each pass has to clear the verdict
      // of the one before.
      logic->Reset();
      logic->GetGameState().Score = 250;
      queue.BubblesLeft = 1;
      try {
        logic->CheckGoals();
      } catch (const DyingStore::Killed&) {
      }
    }
    const auto disk = dying.AllValues();
    std::size_t present = 0;
    for (const std::string& key : keys) present += disk.count(key);
    EXPECT_TRUE(present == 0 || present == keys.size())
        << present << " of the win's keys after " << writes << " writes";
    sawWhole = sawWhole || present == keys.size();
  }
  // Without this the test would also pass if no budget ever led to a stored win, since finding
  // none of the keys is allowed above.
  EXPECT_TRUE(sawWhole) << "enough writes store the whole win";
}

TEST_F(SceneTest, TheLevelIsLostOnlyOnceNoBubbleIsLoadedAndContinuingKeepsTheCounters) {
  LoadBoard("SIZE 3/1\n1 2 3\n");
  logic->GetGameState().Score = 70;
  queue.BubblesLeft = 1;
  queue.Loaded = true;
  logic->CheckGoals();
  EXPECT_FALSE(logic->GameLost) << "the last bubble is still in the shooter";
  queue.Loaded = false;
  logic->CheckGoals();
  EXPECT_TRUE(logic->GameLost);
  EXPECT_EQ(screen.OutOfBubblesPopups, 1);
  EXPECT_EQ(queue.GameEnds, 1);
  // Continuing goes on with the same game: the score of 70 survives, and no life is spent, as the
  // count of 2 further down shows.
  logic->ContinueGame();
  EXPECT_TRUE(logic->GameStarted);
  EXPECT_FALSE(logic->GameLost);
  EXPECT_EQ(logic->GetGameState().Score, 70);
  EXPECT_EQ(screen.Continues, 1);
  EXPECT_EQ(queue.GameContinues, 1);
  logic->RestartGame();
  EXPECT_EQ(screen.Restarts, 1);
  // LoadBoard builds its board without InitializeLevel, so the single call counted here comes from
  // the restart.
  EXPECT_EQ(screen.LevelBuilds, 1);
  EXPECT_EQ(screen.LivesSpent, 2) << "the start and the restart each spend a life";
  EXPECT_EQ(logic->GetGameState().Score, 0);
  EXPECT_TRUE(logic->GameStarted);
}

TEST_F(SceneTest, APieceOffTheBoardChangesNothingOnTheBoard) {
  // Slot (0, 0) borders a stone, a void and a leaf. Any step that trusted the loose piece's row
  // and column would change one of them.
  LoadBoard("SIZE 4/2\n1 30 0 2\n32 0 0\n", true);
  Bubble* slotHolder = At(0, 0);
  // A pooled piece that still carries the slot of an earlier placement.
  Bubble* loose = factory->CreateColorBubble(ColorBubbleType::Red);
  loose->Row = 0;
  loose->Column = 0;
  logic->DestroyBubble(loose, true);
  EXPECT_EQ(At(0, 0), slotHolder);
  EXPECT_NE(At(0, 1), nullptr) << "no stone broken";
  EXPECT_NE(At<BlockerBubble>(1, 0), nullptr) << "no void turned";
  EXPECT_NE(leaves[0], nullptr) << "no leaf released";
  EXPECT_FALSE(loose->Owner().ActiveSelf());
  EXPECT_EQ(logic->GetGameState().GetExplodedBubbles(ColorBubbleType::Red), 1) << "the piece itself still counts";
  EXPECT_EQ(logic->GetGameState().Score, 10);
}

TEST_F(SceneTest, AShotStoppedByAPieceOffTheBoardSettlesInTheFreeTileNearestToIt) {
  LoadBoard("SIZE 3/2\n1 2 3\n4 5\n");
  Bubble* loose = factory->CreateColorBubble(ColorBubbleType::Red);  // stale slot (0, 0), not on the board
  Bubble* shot = factory->CreateBubble(6);
  shot->GetTransform().SetPosition(SlotPosition(4, 1));  // two rows below the board
  shot->Shoot({0.0f, 1.0f});
  queue.LastShot = shot;
  // Land looks up the touched piece on the board and cannot name a loose one, so the landing is
  // written out by hand here.
  shot->Stop(loose);
  EXPECT_TRUE(logic->IsOnBoard(*shot));
  EXPECT_EQ(shot->Row, 2) << "the row below the board, next to the pieces it hangs from";
  EXPECT_FALSE(LevelUtils::GetNeighbours(*level, shot).empty());
  Step(1.0);
  EXPECT_TRUE(LevelUtils::FindFloatingIslands(*level).empty());
}

TEST_F(SceneTest, ABatchCentredOnAShotThatLeftTheBoardStillReachesThePieceNowInItsSlot) {
  LoadBoard("SIZE 4/2\n1 2 3 4\n5 6 1\n");
  // The last shot was popped earlier; its old slot (0, 0) has been filled since.
  Bubble* gone = factory->CreateColorBubble(ColorBubbleType::Red);
  gone->Row = 0;
  gone->Column = 0;
  queue.LastShot = gone;
  // The batch is ordered outward from the last shot's slot, and (0, 0) is that slot. The piece
  // standing there must be found although it is not the shot.
  logic->DestroyTiles({At(0, 1), At(0, 0)}, false, false);
  Step(1.0);
  EXPECT_EQ(At(0, 0), nullptr);
  EXPECT_EQ(At(0, 1), nullptr);
  EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "This should never happen. Aborting loop."));
}

TEST_F(SceneTest, ARestartEndsWhatTheOldBoardHadRunning) {
  LoadBoard("SIZE 5/2\n5 5 32 5 5\n0 0 0 3\n");
  Land(5, 1, 0, 0, 0);
  for (int frame = 0; frame < 100 && !logic->IsChainingVoids; ++frame) engine.Step(kFrame);
  ASSERT_TRUE(logic->IsChainingVoids);
  logic->RestartGame();
  EXPECT_FALSE(logic->IsChainingVoids);
  EXPECT_EQ(logic->VoidCounter(), 0);
  EXPECT_TRUE(logic->NewBubbles().empty());
  // FakeGameScreen only counts InitializeLevel, so the old pieces are still in place after the
  // restart. This red is one the chain would have popped, and two seconds go well past the time it
  // needed.
  Bubble* red = At(0, 3);
  Step(2.0);
  EXPECT_EQ(At(0, 3), red) << "the stopped chain pops nothing";
}

}  // namespace
}  // namespace KorrinMirthbay::testing
