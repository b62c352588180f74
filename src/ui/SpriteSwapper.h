#pragma once
// Toggles an image between two sprites (sound on and off, for example).
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"

namespace engine {
class Image;
}

namespace KorrinMirthbay {

class SpriteSwapper : public engine::Component {
public:
  engine::SpritePtr enabledSprite;
  engine::SpritePtr disabledSprite;

  void Awake() override;
  void SwapSprite();
  void SetEnabled(bool spriteEnabled);
  const char* TypeName() const override { return "SpriteSwapper"; }

private:
  engine::Image* image = nullptr;
};

}  // namespace KorrinMirthbay
