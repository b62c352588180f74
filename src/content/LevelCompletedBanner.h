#pragma once
// The "Level complete!" banner: its three stars follow the score bar, so they light up one by
// one as the bubbles left over are spent for score.
#include <array>

#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"

namespace engine {
class Image;
}

namespace KorrinMirthbay {
class ScoreWidget;
}

namespace KorrinMirthbay::content {

class LevelCompletedBanner : public engine::Component {
public:
  std::array<engine::Image*, 3> Stars{};
  engine::SpritePtr StarOn;
  engine::SpritePtr StarOff;

  void Start() override;
  void Update() override;
  const char* TypeName() const override { return "LevelCompletedBanner"; }

private:
  ScoreWidget* scoreWidget = nullptr;
  int shown = -1;
};

}  // namespace KorrinMirthbay::content
