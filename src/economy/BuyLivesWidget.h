#pragma once
// The life counter of a top bar: the lives, a heart that greys out at none, the time to the
// next life or "Full", and a button that opens the lives popup while lives are short.
#include <cstdint>

#include "economy/CheckForFreeLives.h"
#include "engine/localization/LocalizedText.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "ui/PopupIds.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace KorrinMirthbay {

class GameConfiguration;

class BuyLivesWidget : public engine::Component {
public:
  static constexpr const char* PopupPath = PopupIds::Lives;
  static engine::LocalizedText FullText() { return engine::Tr("Full"); }

  const GameConfiguration* GameConfig = nullptr;
  engine::SpritePtr enabledLifeSprite;
  engine::SpritePtr disabledLifeSprite;
  engine::Image* lifeImage = nullptr;
  engine::Text* numLivesText = nullptr;
  engine::Text* timeToNextLifeText = nullptr;
  engine::Image* buttonImage = nullptr;
  engine::SpritePtr enabledButtonSprite;
  engine::SpritePtr disabledButtonSprite;

  void Start() override;
  void OnLivesCountdownUpdated(CheckForFreeLives::TimeSpan timeSpan, std::int32_t lives);
  void OnLivesCountdownFinished(std::int32_t lives);
  void OnBuyButtonPressed();
  void OnDestroy() override;
  const char* TypeName() const override { return "BuyLivesWidget"; }

private:
  std::int32_t MaxLives() const;
  void ShowLives(std::int32_t lives);
  void ShowButton(bool canBuy);

  CheckForFreeLives* freeLivesChecker = nullptr;
  // The clock's object, checked before unsubscribing: a scene tears its trees down one by
  // one, and the clock may already be gone.
  engine::ObjectRef checkerObject;
};

}  // namespace KorrinMirthbay
