#include <gtest/gtest.h>

#include "core/ProgressKeys.h"
#include "logic/MatchFixture.h"
#include "play/GameScroll.h"

namespace KorrinMirthbay::testing {
namespace {

// The real scroll over a board of the match fixture; the camera shows y -5..5, so the pin line
// (70 % of the screen height) is at y 2.
class GameScrollTest : public MatchFixture {
protected:
  void SetUp() override {
    LoadBoard("SIZE 2/8\n1 2\n3\n1 2\n3\n1 2\n3\n1 2\n3\n");
    scroller = &engine::GameObject::Create("Scroll", root)->AddComponent<GameScroll>();
    scroller->SetGameInfo(*level, kTileHeight, positions, nullptr, leaves);
  }

  // Takes the lowest rows off the board, as a shot that pops them would.
  void ClearRowsFrom(int row) {
    for (int r = row; r < level->Rows; ++r) {
      for (auto& slot : level->Tiles[static_cast<std::size_t>(r)]) slot = nullptr;
    }
  }

  float Y(Bubble* piece) const { return piece->GetTransform().Position().y; }

  static constexpr float kRowStep = kTileHeight * 0.85f;
  GameScroll* scroller = nullptr;
};

TEST_F(GameScrollTest, TheBoardFollowsItsLowestRowDownUntilTheTopRowIsPinnedAtTheLine) {
  Bubble* top = At(0, 0);
  const float start = Y(top);
  ASSERT_NEAR(scroller->LimitY(), 2.0f, 1e-4f);
  ASSERT_GT(start - 2 * kRowStep, scroller->LimitY());

  ClearRowsFrom(6);  // two rows gone: the board comes down two steps, after the scroll delay
  scroller->PerformScroll();
  Step(GameScroll::ScrollDelay - 0.05);
  EXPECT_NEAR(Y(top), start, 1e-4f) << "nothing moves before the delay";
  Step(0.2);
  EXPECT_NEAR(Y(top), start - 2 * kRowStep, 1e-4f);
  EXPECT_NEAR(ProgressKeys::ScrolledHeight().Get(), -2 * kRowStep, 1e-4f);
  EXPECT_NEAR(positions[0][0].y, Y(top), 1e-4f) << "the tile positions move with the pieces";
  EXPECT_FALSE(scroller->IsScrollDisabled());

  ClearRowsFrom(3);  // three more: the top row would pass the line, so it stops on it
  scroller->PerformScroll();
  Step(GameScroll::ScrollDelay + 0.2);
  EXPECT_TRUE(scroller->IsScrollDisabled());
  EXPECT_NEAR(Y(top), scroller->LimitY(), 1e-4f);
  EXPECT_NEAR(Y(At(1, 0)), scroller->LimitY() - kRowStep, 1e-4f);
  EXPECT_NEAR(positions[0][0].y, scroller->LimitY(), 1e-4f);
  EXPECT_NEAR(ProgressKeys::ScrolledHeight().Get(), scroller->LimitY() - start, 1e-4f)
      << "the stored height is where the board really is";
}

TEST_F(GameScrollTest, ASecondScrollRequestedDuringTheDelayReplacesTheFirst) {
  Bubble* top = At(0, 0);
  const float start = Y(top);
  ClearRowsFrom(7);
  scroller->PerformScroll();
  Step(0.3);
  scroller->PerformScroll();
  EXPECT_TRUE(scroller->IsScrollPending());
  Step(0.3);
  EXPECT_NEAR(Y(top), start, 1e-4f) << "the delay started again";
  Step(0.4);
  EXPECT_FALSE(scroller->IsScrollPending());
  EXPECT_NEAR(Y(top), start - kRowStep, 1e-4f) << "one step, not two";
}

}  // namespace
}  // namespace KorrinMirthbay::testing
