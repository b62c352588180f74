#include <gtest/gtest.h>

#include <memory>

#include "bubbles/IBubbleSprites.h"
#include "bubbles/PieceTemplates.h"
#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/Texture.h"

namespace KorrinMirthbay {
namespace {

engine::SpritePtr FlatSprite() { return engine::Sprite::FromTexture(std::make_shared<engine::Texture>(64, 64)); }

// Every piece looks the same except the colour bubble, which also has its eyes-shut face.
class BlinkingSprites : public IBubbleSprites {
public:
  engine::SpritePtr open = FlatSprite();
  engine::SpritePtr shut = FlatSprite();
  engine::SpritePtr ColorBubble(ColorBubbleType) const override { return open; }
  engine::SpritePtr ColorBubbleBlink(ColorBubbleType) const override { return shut; }
  engine::SpritePtr ZeriZediBubble(ColorBubbleType) const override { return open; }
  engine::SpritePtr BoosterBubble(BoosterBubbleType) const override { return open; }
  engine::SpritePtr BlockerBubble(BlockerBubbleType) const override { return open; }
  engine::SpritePtr CollectableBubble(CollectableBubbleType) const override { return open; }
  engine::SpritePtr Cover(CoverType) const override { return open; }
  engine::SpritePtr PurchasableBoosterBubble(PurchasableBoosterBubbleType) const override { return open; }
  engine::SpritePtr EnergyBubble() const override { return open; }
  engine::SpritePtr Leaf() const override { return open; }
  engine::SpritePtr LeafMouth() const override { return open; }
  engine::SpritePtr LeafTears() const override { return open; }
  engine::SpritePtr Spark() const override { return open; }
  engine::Color ColorTint(ColorBubbleType) const override { return engine::Color::White(); }
};

TEST(PieceTemplatesTest, ABlinkShutsTheEyesForAMomentAndOpensThemAgain) {
  engine::Engine engine;
  BlinkingSprites sprites;
  engine::GameObject* bubble = engine::GameObject::Instantiate(PieceTemplates::ColorBubble(ColorBubbleType::Red, sprites));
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
