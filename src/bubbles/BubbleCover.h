#pragma once
// Covers worn by colour bubbles as their second child: ice takes one removal, a cloud goes with
// its bubble or when a shot lands next to it.
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"

namespace engine {
class SpriteRenderer;
}

namespace KorrinMirthbay {

class BubbleCover : public engine::Component {
public:
  const char* TypeName() const override { return "BubbleCover"; }

protected:
  BubbleCover() = default;
};

class IceCover : public BubbleCover {
public:
  const char* TypeName() const override { return "IceCover"; }
};

class CloudCover : public BubbleCover {
public:
  void Awake() override;
  // Puts the sprite back when the cover returns to its pool.
  void OnDisable() override;
  const char* TypeName() const override { return "CloudCover"; }

private:
  engine::SpriteRenderer* spriteRenderer = nullptr;
  engine::SpritePtr originalSprite;
};

}  // namespace KorrinMirthbay
