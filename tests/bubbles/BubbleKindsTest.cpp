/*
 * Checks which pieces the special bubbles take, how a shot moves and lands, and how a pooled piece
 * is reset. Each test loads a small board from text, takes pieces from it with At(row, column) or
 * makes loose ones through the factory or a booster pool, then calls them directly and steps the
 * engine by hand. Resolve returns a list and leaves the board as it was, so one board serves
 * several calls; the expected vectors fix the order as well as the members.
 */
#include <gtest/gtest.h>

#include "bubbles/BlockerBubble.h"
#include "bubbles/BoosterBubble.h"
#include "bubbles/Falling.h"
#include "bubbles/PoolReturn.h"
#include "bubbles/PurchasableBoosterBubble.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/SpriteRenderer.h"
#include "level/IBubbleBoard.h"
#include "logic/MatchFixture.h"

namespace KorrinMirthbay::testing {
namespace {

using KindsTest = MatchFixture;

TEST_F(KindsTest, BoardBoostersResolveToTheirNeighboursRowOrColourInView) {
  // After the size, each line is a row of piece codes, with the middle row one cell shorter. Going
  // by the results below, 20 is the corner bomb, 21 the row bomb, 22 the colour bomb and 5 red.
  LoadBoard("SIZE 5/3\n20 1 5 5 21\n5 3 3 5\n5 22 5 1 5\n");
  // A bomb in the corner: its two occupied neighbours, then itself.
  Bubble* bomb = At(0, 0);
  EXPECT_EQ(dynamic_cast<BoosterBubble*>(bomb)->Resolve(*level, nullptr),
            (std::vector<Bubble*>{At(0, 1), At(1, 0), bomb}));
  // A horizontal bomb: its whole row left to right, itself included once.
  Bubble* row = At(0, 4);
  EXPECT_EQ(dynamic_cast<BoosterBubble*>(row)->Resolve(*level, nullptr),
            (std::vector<Bubble*>{At(0, 0), At(0, 1), At(0, 2), At(0, 3), row}));
  // A colour bomb set off by a red shot takes the red bubbles in view only.
  engine.Step(kFrame);  // one rendered frame computes visibility
  Bubble* colourBomb = At(2, 1);
  Bubble* shot = factory->CreateColorBubble(ColorBubbleType::Red);
  std::vector<Bubble*> all = dynamic_cast<BoosterBubble*>(colourBomb)->Resolve(*level, shot);
  // Code 5 stands twice in row 0, twice in row 1 and three times in row 2: seven reds in row
  // order, then the bomb, eight in all.
  EXPECT_EQ(all,
            (std::vector<Bubble*>{At(0, 2), At(0, 3), At(1, 0), At(1, 3), At(2, 0), At(2, 2), At(2, 4), colourBomb}));
  // Moving the transform is not enough, since visibility is only computed by the step that
  // follows. One red of the eight pieces then drops out, leaving seven.
  At(2, 4)->GetTransform().SetPosition({100.0f, 0.0f, 0.0f});  // scrolled out of view
  engine.Step(kFrame);
  all = dynamic_cast<BoosterBubble*>(colourBomb)->Resolve(*level, shot);
  EXPECT_EQ(all.size(), 7u);
  EXPECT_EQ(dynamic_cast<BoosterBubble*>(colourBomb)->Resolve(*level, At(0, 0)), (std::vector<Bubble*>{colourBomb}))
      << "a shot that is not a colour bubble takes only the bomb";
}

TEST_F(KindsTest, BoughtBoostersResolveAroundWhatTheyTouched) {
  // The 1s at (0, 0), (0, 1) and (1, 0) touch and form one group; 31 is the blocker and 0 an empty
  // cell.
  LoadBoard("SIZE 4/2\n1 1 31 2\n1 0 0\n");
  auto* rainbow = dynamic_cast<PurchasableBoosterBubble*>(
      bubblePool->GetPurchasableBoosterBubblePool(1)->GetObject()->GetComponent<Bubble>());
  ASSERT_NE(rainbow, nullptr);
  EXPECT_EQ(rainbow->Resolve(*level, rainbow, At(0, 0)), (std::vector<Bubble*>{At(0, 0), At(0, 1), At(1, 0), rainbow}));
  EXPECT_EQ(rainbow->Resolve(*level, rainbow, At(0, 2)), (std::vector<Bubble*>{rainbow})) << "a blocker has no group";
  auto* line = dynamic_cast<PurchasableBoosterBubble*>(
      bubblePool->GetPurchasableBoosterBubblePool(2)->GetObject()->GetComponent<Bubble>());
  // Row 1 holds one piece and two empty cells. Unlike the rainbow, the line booster does not list
  // itself.
  EXPECT_EQ(line->Resolve(*level, line, At(1, 0)), (std::vector<Bubble*>{At(1, 0)})) << "the touched piece's row";
  EXPECT_FALSE(At(0, 2)->CanBeDestroyed());
  EXPECT_TRUE(At(0, 0)->CanBeDestroyed());
}

TEST_F(KindsTest, AShotTurnsBackAtTheScreenEdgeAndKeepsItsVerticalMotion) {
  LoadBoard("SIZE 3/1\n1 2 3\n");
  Bubble* shot = factory->CreateColorBubble(ColorBubbleType::Red);
  const float right = engine::Camera::Main()->ScreenToWorldPoint({1080.0f, 0.0f, 0.0f}).x;
  // Starting 0.3 short of the edge, the shot must reach it and turn within ten steps of 0.02 s,
  // 0.2 s in all.
  shot->GetTransform().SetPosition({right - 0.3f, -3.0f, 0.0f});
  shot->Shoot({1.0f, 1.0f});
  bool turned = false;
  for (int i = 0; i < 10 && !turned; ++i) {
    engine.Step(0.02f);
    turned = shot->ShootDir().x < 0.0f;
  }
  ASSERT_TRUE(turned);
  EXPECT_GT(shot->ShootDir().y, 0.0f);
  // The loop ends on the step that flips the direction, so this is the position at the turn.
  const float x = shot->GetTransform().Position().x;
  engine.Step(0.02f);
  EXPECT_LT(shot->GetTransform().Position().x, x) << "the next step carries it back inside";
}

TEST_F(KindsTest, APieceHandedOutAgainIsResetWhateverHappenedToIt) {
  LoadBoard("SIZE 3/1\n1 2 3\n");
  auto* piece = dynamic_cast<ColorBubble*>(factory->CreateBubble(201));
  engine::GameObject* visual = piece->Owner().GetChild(0);
  // Scale and sprite are noted while the piece is fresh, as the reference for the checks after
  // reuse; the lines below then spoil both.
  const engine::Vector3 scale = visual->GetTransform().LocalScale();
  const engine::SpritePtr sprite = piece->GetSpriteRenderer()->GetSprite();
  visual->GetTransform().SetLocalScale({3.0f, 3.0f, 1.0f});
  piece->GetSpriteRenderer()->SetSprite(nullptr);
  piece->IsBeingDestroyed = true;
  engine::GameObject* cover = piece->Cover();
  piece->Owner().GetComponent<Falling>()->Fall();
  // No step has run since Fall(), so the piece goes back in the middle of a fall and the reset has
  // to undo that too.
  PoolReturn::ReturnToOwnPool(&piece->Owner());
  EXPECT_FALSE(cover->ActiveSelf());
  EXPECT_NE(cover->Parent(), &piece->Owner()) << "the cover went back under its own pool";
  // Drain the idle queue until this very piece comes out again.
  Bubble* again = nullptr;
  // Other idle pieces may come out first. The limit of 40 ends the loop if this one never does,
  // and Blue must draw on the pool that code 201 came from.
  for (int i = 0; i < 40 && again != piece; ++i) again = factory->CreateColorBubble(ColorBubbleType::Blue);
  ASSERT_EQ(again, piece);
  EXPECT_EQ(piece->CoverType, CoverType::None);
  EXPECT_EQ(piece->Cover(), nullptr);
  EXPECT_EQ(visual->GetTransform().LocalScale(), scale);
  EXPECT_EQ(piece->GetSpriteRenderer()->GetSprite(), sprite);
  EXPECT_FALSE(piece->IsBeingDestroyed);
  EXPECT_FALSE(piece->Owner().GetComponent<Falling>()->IsFalling());
  // Falling fades the sprite and switches the collider off, so a piece reused without this reset
  // could be invisible or impossible to hit.
  EXPECT_EQ(piece->GetSpriteRenderer()->GetColor().a, 1.0f);
  EXPECT_TRUE(piece->GetCollider()->Enabled());
}

TEST_F(KindsTest, AFallingPieceLeapsUpFallsFastLosesItsIceAtOnceAndReturnsAfterTwoSeconds) {
  LoadBoard("SIZE 3/1\n1 2 3\n");
  auto* piece = dynamic_cast<ColorBubble*>(factory->CreateBubble(105));
  piece->GetTransform().SetPosition({0.0f, 0.0f, 0.0f});
  engine::GameObject* ice = piece->Cover();
  piece->Owner().GetComponent<Falling>()->Fall();
  EXPECT_EQ(piece->CoverType, CoverType::None);
  EXPECT_FALSE(ice->ActiveSelf());
  EXPECT_FALSE(piece->GetCollider()->Enabled());
  engine.Step(0.02f);
  EXPECT_GT(piece->GetTransform().Position().y, 0.0f) << "up first";
  Step(1.0);
  // Without the extra pull a body leaping at most 2.5 up would still be above -2.4 after 1 s.
  EXPECT_LT(piece->GetTransform().Position().y, -10.0f);
  EXPECT_LT(piece->GetSpriteRenderer()->GetColor().a, 0.01f) << "faded out";
  // About 1.02 s have passed: the piece is faded but not yet handed back. The next second takes it
  // past the two-second mark.
  EXPECT_TRUE(piece->Owner().ActiveSelf());
  Step(1.0);
  EXPECT_FALSE(piece->Owner().ActiveSelf());
}

// A piece needs only the small board interface: a stand-in board receives the landing, with no
// match engine behind it.
class RecordingBoard : public IBubbleBoard {
public:
  bool IsOnBoard(const Bubble&) const override { return true; }
  void HandleMatches(Bubble& shot, Bubble& touched) override { landings.emplace_back(&shot, &touched); }
  std::vector<std::pair<Bubble*, Bubble*>> landings;
};

TEST_F(KindsTest, APieceHandsItsLandingToWhicheverBoardItWasGiven) {
  LoadBoard("SIZE 3/1\n1 2 3\n");
  RecordingBoard board;
  Bubble* shot = factory->CreateColorBubble(ColorBubbleType::Red);
  shot->GameLogic = &board;
  shot->Stop(At(0, 1));  // not in flight: nothing is handed over
  EXPECT_TRUE(board.landings.empty());
  // Shoot() puts the piece in flight, which is what makes the same Stop() call count this time. No
  // step runs in between, so the landing comes from the argument and not from a collision.
  shot->Shoot({0.0f, 1.0f});
  shot->Stop(At(0, 1));
  ASSERT_EQ(board.landings.size(), 1u);
  EXPECT_EQ(board.landings[0], std::make_pair(shot, At(0, 1)));
  EXPECT_EQ(logic->LastShotBubble(), nullptr) << "the match engine never saw it";
}

}  // namespace
}  // namespace KorrinMirthbay::testing
