#pragma once
// The row of booster buttons, one per kind, on the play screen, set up once per play screen from the
// stored stocks and the level's offer.
#include <array>

#include "core/BoosterKinds.h"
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
  // Indexed by PurchasableBoosterBubbleType.
  std::array<engine::SpritePtr, kBoosterKindCount> boosterSprites;
  std::array<InGameBoosterButton*, kBoosterKindCount> buttons{};

  void Initialize(const GameConfiguration* gameConfig, const LevelInfo& levelInfo);
  const char* TypeName() const override { return "InGameBoostersWidget"; }
};

}  // namespace KorrinMirthbay
