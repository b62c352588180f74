#include <gtest/gtest.h>

#include <memory>

#include "bubbles/IBubbleSprites.h"
#include "bubbles/PieceTemplates.h"
#include "engine/animation/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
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

}  // namespace
}  // namespace KorrinMirthbay
