#pragma once
// One star of the score bar: lit once its threshold is reached, dim before.
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"

namespace engine {
class Image;
}

namespace KorrinMirthbay {

class ScoreStarWidget : public engine::Component {
public:
  engine::Image* Image = nullptr;
  engine::SpritePtr OnSprite;
  engine::SpritePtr OffSprite;

  // Dim when made.
  void Awake() override { Deactivate(); }
  void Activate();
  void Deactivate();
  bool IsOn() const { return on; }
  const char* TypeName() const override { return "ScoreStarWidget"; }

private:
  bool on = false;
};

}  // namespace KorrinMirthbay
