#pragma once
// The lives popup: refills every life for coins (through the coin shop and back when the
// balance is short) or for watching an advert.
#include <functional>

#include "engine/render/Sprite.h"
#include "ui/Popup.h"
#include "ui/PopupIds.h"

namespace engine {
class Image;
class UIParticles;
class Text;
}  // namespace engine

namespace KorrinMirthbay {

class AnimatedButton;
class GameConfiguration;

class BuyLivesPopup : public Popup {
public:
  static constexpr const char* Path = PopupIds::Lives;

  const GameConfiguration* GameConfig = nullptr;
  engine::Text* refillCostText = nullptr;
  // The number on the heart: the lives a refill would add, or the full count when nothing is missing.
  engine::Text* livesGainText = nullptr;
  AnimatedButton* refillButton = nullptr;
  engine::Image* refillButtonImage = nullptr;
  engine::SpritePtr refillButtonDisabledSprite;
  engine::UIParticles* livesParticles = nullptr;
  std::function<void()> onAcceptAction;

  void Start() override;
  void DisableRefillButton();
  void OnRefillButtonPressed();
  void OnLookADVedioButtonPressed();
  // The advert's answer: a message popup with what was granted, or why nothing was.
  void OnAdvertAnswered(bool granted, const std::string& message);
  const char* TypeName() const override { return "BuyLivesPopup"; }
};

}  // namespace KorrinMirthbay
