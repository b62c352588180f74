#pragma once
// The "Level complete!" banner: its three stars follow the score bar, so they light up one by
// one as the bubbles left over are spent for score.
#include <array>

#include "engine/Component.h"
#include "engine/Sprite.h"

namespace engine {
class Image;
}

namespace KorrinMirthbay::content {

class ScoreBar;

class LevelCompletedBanner : public engine::Component {
public:
  std::array<engine::Image*, 3> Stars{};
  engine::SpritePtr StarOn;
  engine::SpritePtr StarOff;

  void Start() override;
  void Update() override;
  const char* TypeName() const override { return "LevelCompletedBanner"; }

private:
  ScoreBar* scoreBar = nullptr;
  int shown = -1;
};

}  // namespace KorrinMirthbay::content
