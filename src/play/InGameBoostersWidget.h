#pragma once
// The row of four booster buttons on the play screen, set up once per play screen from the
// stored stocks and the level's offer.
#include <array>

#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"

namespace KorrinMirthbay {

class GameConfiguration;
class GameScreen;
class InGameBoosterButton;
class LevelInfo;

class InGameBoostersWidget : public engine::Component {
public:
  GameScreen* gameScreen = nullptr;
  std::array<engine::SpritePtr, 4> boosterSprites;
  std::array<InGameBoosterButton*, 4> buttons{};

  void Initialize(const GameConfiguration* gameConfig, const LevelInfo& levelInfo);
  const char* TypeName() const override { return "InGameBoostersWidget"; }
};

}  // namespace KorrinMirthbay
