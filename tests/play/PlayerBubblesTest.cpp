#include <gtest/gtest.h>

#include "level/Bubble.h"
#include "logic/MatchFixture.h"
#include "play/PlayerBubbles.h"

namespace KorrinMirthbay::testing {
namespace {

// The real queue of the player's hand, on the match fixture's factory, with no screen around it:
// both slots are at the origin.
class PlayerBubblesTest : public MatchFixture {
protected:
  void SetUp() override {
    LoadBoard("SIZE 3/1\n1 2 3\n");
    hand = &engine::GameObject::Create("PlayerBubbles", root)->AddComponent<PlayerBubbles>();
    hand->BubbleFactory = factory;
    hand->GameLogic = logic;
    info.NumBubbles = 3;
    hand->Initialize(info);
    engine.Step(kFrame);  // the first bubbles come at the end of the frame
  }

  PlayerBubbles* hand = nullptr;
};

TEST_F(PlayerBubblesTest, EachShotSpendsOneAndTheNextBubbleMovesUpUntilTheSupplyIsGone) {
  ASSERT_NE(hand->PrimaryBubble(), nullptr);
  ASSERT_NE(hand->SecondaryBubble(), nullptr);
  EXPECT_EQ(hand->NumBubblesLeft(), 3);

  engine::GameObject* next = hand->SecondaryBubble();
  hand->ShootBubble({0.0f, -1.0f}, {0.0f, 0.0f});  // away from the board
  EXPECT_EQ(hand->NumBubblesLeft(), 2);
  ASSERT_NE(hand->LastShotBubble(), nullptr);
  EXPECT_TRUE(hand->LastShotBubble()->IsShooting());
  hand->ShootBubble({0.0f, -1.0f}, {0.0f, 0.0f});  // nothing is held while the next one comes
  EXPECT_EQ(hand->NumBubblesLeft(), 2);
  Step(0.4 + PlayerBubbles::PathSeconds + 0.05);
  EXPECT_EQ(hand->PrimaryBubble(), next);
  EXPECT_NE(hand->SecondaryBubble(), nullptr);
  EXPECT_NE(hand->SecondaryBubble(), next);

  hand->ShootBubble({0.0f, -1.0f}, {0.0f, 0.0f});
  Step(0.4 + PlayerBubbles::PathSeconds + 0.05);
  EXPECT_EQ(hand->NumBubblesLeft(), 1);
  EXPECT_TRUE(hand->HasBubblesLeftToShoot());
  hand->ShootBubble({0.0f, -1.0f}, {0.0f, 0.0f});
  EXPECT_EQ(hand->NumBubblesLeft(), 0);
  EXPECT_FALSE(hand->HasBubblesLeftToShoot());
}

TEST_F(PlayerBubblesTest, ASwapTradesTheTwoBubblesAndRefusesToStartTwice) {
  engine::GameObject* held = hand->PrimaryBubble();
  engine::GameObject* next = hand->SecondaryBubble();
  hand->SwapBubbles();
  hand->SwapBubbles();  // still moving: ignored
  Step(PlayerBubbles::PathSeconds + 0.05);
  EXPECT_EQ(hand->PrimaryBubble(), next);
  EXPECT_EQ(hand->SecondaryBubble(), held);
  EXPECT_EQ(hand->NumBubblesLeft(), 3) << "a swap costs nothing";
  hand->ShootBubble({0.0f, -1.0f}, {0.0f, 0.0f});
  EXPECT_EQ(hand->LastShotBubble(), next->GetComponent<Bubble>()) << "the swapped-in bubble is the one fired";
}

}  // namespace
}  // namespace KorrinMirthbay::testing
