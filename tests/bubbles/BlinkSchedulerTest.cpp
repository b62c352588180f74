/*
 * Steps a board of 30 bubbles through game time and watches which of their face sprites is shown,
 * to check that blinks are spread out and that the scheduler's queue follows the bubbles. The
 * faces join the queue as the board runs; switching a bubble off or destroying it takes its face
 * out, and switching it on again puts it back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "bubbles/BlinkScheduler.h"
#include "bubbles/IBubbleSprites.h"
#include "bubbles/PieceTemplates.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/OffscreenEngine.h"
#include "logic/MatchFixture.h"

namespace KorrinMirthbay {
namespace {

// The open and shut sprites are separate objects, so a test can tell a blink by comparing
// pointers.
class BlinkingSprites : public testing::PlainSprites {
public:
  engine::SpritePtr open = engine::Sprite::FromTexture(std::make_shared<engine::Texture>(8, 8));
  engine::SpritePtr shut = engine::Sprite::FromTexture(std::make_shared<engine::Texture>(8, 8));
  engine::SpritePtr ColorBubble(ColorBubbleType) const override { return open; }
  engine::SpritePtr ColorBubbleBlink(ColorBubbleType) const override { return shut; }
};

// A board of 30 faces in view, stepped by hand for 40 s of game time.
struct BlinkBoard {
  engine::OffscreenEngine rig{100, 100, 5.0f, false};
  BlinkingSprites sprites;
  std::vector<engine::GameObject*> bubbles;
  std::vector<engine::SpriteRenderer*> faces;

  BlinkBoard() {
    for (int i = 0; i < 30; ++i) {
      engine::GameObject* bubble = engine::GameObject::Instantiate(
          PieceTemplates::ColorBubble(ColorBubbleType::Red, sprites, {.Diameter = 0.5f}));
      // Six columns and five rows, 1.5 apart: the last bubble, number 29, sits at 3.5, 2.
      bubble->GetTransform().SetPosition(
          {-4.0f + static_cast<float>(i % 6) * 1.5f, -4.0f + static_cast<float>(i / 6) * 1.5f});
      bubbles.push_back(bubble);
      faces.push_back(bubble->FindChild("Visual")->GetComponent<engine::SpriteRenderer>());
    }
  }
  int Shut() const {
    return static_cast<int>(
        std::count_if(faces.begin(), faces.end(), [&](auto* f) { return f->GetSprite() == sprites.shut; }));
  }
};

TEST(BlinkSchedulerTest, FacesBlinkEachAtItsOwnTime) {
  BlinkBoard board;
  board.rig.Step();
  std::vector<bool> blinked(board.faces.size(), false);
  int mostAtOnce = 0;
  int framesWithABlink = 0;
  // 40 seconds at 60 steps each, longer than the 25 seconds in which each face must have blinked
  // at least once.
  for (int frame = 0; frame < 40 * 60; ++frame) {
    board.rig.Step();
    const int shut = board.Shut();
    mostAtOnce = std::max(mostAtOnce, shut);
    framesWithABlink += shut > 0;
    for (std::size_t i = 0; i < board.faces.size(); ++i)
      blinked[i] = blinked[i] || board.faces[i]->GetSprite() == board.sprites.shut;
  }
  // Every face blinks (the first within 10 s, then at most 15 s apart), a few at a time, and
  // the blinks are spread over many frames rather than taken together.
  EXPECT_TRUE(std::all_of(blinked.begin(), blinked.end(), [](bool b) { return b; }));
  EXPECT_LE(mostAtOnce, 4);
  // More than 120 frames must show a shut face. Faces blinking in step would fail the limit above.
  EXPECT_GT(framesWithABlink, 30 * 4);
}

TEST(BlinkSchedulerTest, ALeavingFaceIsNotCalledAgainAndAReturningOneRejoins) {
  BlinkBoard board;
  board.rig.Step();
  auto* scheduler = BlinkScheduler::Existing();
  ASSERT_NE(scheduler, nullptr);
  EXPECT_EQ(scheduler->Queued(), board.faces.size());
  engine::GameObject& gone = *board.bubbles[0];
  gone.SetActive(false);
  // From here on face 1 belongs to a destroyed bubble, so the test must not look through all the
  // faces again, as Shut does.
  engine::GameObject::Destroy(board.bubbles[1]);
  board.rig.Step();
  EXPECT_EQ(scheduler->Queued(), board.faces.size() - 2);
  // 30 seconds is longer than the longest wait for a blink, so a face still being called would
  // have had its turn.
  for (int frame = 0; frame < 30 * 60; ++frame) board.rig.Step();
  EXPECT_NE(board.faces[0]->GetSprite(), board.sprites.shut);
  gone.SetActive(true);
  // No step is run in between: the face is back in the queue as soon as its bubble is active,
  // which makes 29 of 30.
  EXPECT_EQ(scheduler->Queued(), board.faces.size() - 1);
}

}  // namespace
}  // namespace KorrinMirthbay
