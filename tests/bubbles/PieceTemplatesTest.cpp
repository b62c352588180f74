#include <gtest/gtest.h>

#include <memory>

#include "bubbles/IBubbleSprites.h"
#include "bubbles/PieceTemplates.h"
#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/Texture.h"
#include "logic/MatchFixture.h"

namespace KorrinMirthbay {
namespace {

// The shared flat sprites, plus a separate eyes-shut face for the colour bubble.
class BlinkingSprites : public testing::PlainSprites {
public:
  engine::SpritePtr open = engine::Sprite::FromTexture(std::make_shared<engine::Texture>(64, 64));
  engine::SpritePtr shut = engine::Sprite::FromTexture(std::make_shared<engine::Texture>(64, 64));
  engine::SpritePtr ColorBubble(ColorBubbleType) const override { return open; }
  engine::SpritePtr ColorBubbleBlink(ColorBubbleType) const override { return shut; }
};

TEST(PieceTemplatesTest, ABlinkShutsTheEyesForAMomentAndOpensThemAgain) {
  engine::Engine engine;
  BlinkingSprites sprites;
  engine::GameObject* bubble =
      engine::GameObject::Instantiate(PieceTemplates::ColorBubble(ColorBubbleType::Red, sprites));
  engine::GameObject* visual = bubble->FindChild("Visual");
  ASSERT_NE(visual, nullptr);
  auto* renderer = visual->GetComponent<engine::SpriteRenderer>();
  auto* animator = visual->GetComponent<engine::Animator>();
  engine.Step(0.02f);
  EXPECT_EQ(renderer->GetSprite(), sprites.open);
  animator->SetTrigger("Blink");
  engine.Step(0.02f);
  EXPECT_EQ(renderer->GetSprite(), sprites.shut);
  for (int i = 0; i < 10; ++i) engine.Step(0.02f);
  EXPECT_EQ(renderer->GetSprite(), sprites.open);
  // A blink cut short by the pop still leaves the open face behind.
  animator->SetTrigger("Blink");
  engine.Step(0.02f);
  animator->SetTrigger("Explode");
  engine.Step(0.02f);
  EXPECT_EQ(renderer->GetSprite(), sprites.open);
}

// The fish badge is a child of the bubble's visual, drawn above the cover a bubble may wear.
class BadgeSprites : public testing::PlainSprites {
public:
  engine::SpritePtr badge = engine::Sprite::FromTexture(std::make_shared<engine::Texture>(64, 64));
  engine::SpritePtr FishBadge() const override { return badge; }
};

TEST(PieceTemplatesTest, TheFishBadgeSitsOnTheVisualAboveAnyCover) {
  engine::Engine engine;
  BadgeSprites sprites;
  engine::GameObject* fish =
      engine::GameObject::Instantiate(PieceTemplates::ZeriZediBubble(ColorBubbleType::White, sprites));
  engine::GameObject* cover = engine::GameObject::Instantiate(PieceTemplates::Cover(CoverType::Ice, sprites));
  engine::GameObject* badge = fish->FindChild("Visual/FishBadge");
  ASSERT_NE(badge, nullptr);
  const auto* mark = badge->GetComponent<engine::SpriteRenderer>();
  ASSERT_NE(mark, nullptr);
  EXPECT_EQ(mark->GetSprite(), sprites.badge);
  EXPECT_GT(mark->SortingOrder(), cover->GetComponent<engine::SpriteRenderer>()->SortingOrder());
  EXPECT_GT(mark->SortingOrder(), fish->FindChild("Visual")->GetComponent<engine::SpriteRenderer>()->SortingOrder());
  // Without a badge sprite the bubble's own art carries the fish, and no child is added.
  testing::PlainSprites plain;
  engine::GameObject* bare =
      engine::GameObject::Instantiate(PieceTemplates::ZeriZediBubble(ColorBubbleType::White, plain));
  EXPECT_EQ(bare->FindChild("Visual/FishBadge"), nullptr);
}

}  // namespace
}  // namespace KorrinMirthbay
