#pragma once
// One booster button of the play screen: locked when the level does not offer the booster,
// otherwise its picture with the stock on a badge, or a "more" mark that offers a pack when
// the stock is empty.
#include <cstdint>

#include "core/BubbleTypes.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "ui/PopupIds.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace KorrinMirthbay {

class GameScreen;
class PlayerBubbles;

class InGameBoosterButton : public engine::Component {
public:
  static constexpr const char* OfferPath = PopupIds::BoosterOfferFromButton;

  PurchasableBoosterBubbleType boosterBubbleType = PurchasableBoosterBubbleType::SuperAim;
  engine::Image* normalBackgroundImage = nullptr;
  engine::Image* lockedBackgroundImage = nullptr;
  engine::Image* boosterImage = nullptr;
  engine::Image* moreImage = nullptr;
  engine::Image* amountImage = nullptr;
  engine::Text* amountText = nullptr;

  void Initialize(GameScreen* screen, PlayerBubbles* bubbles, engine::SpritePtr boosterSprite, std::int32_t amount,
                  bool available);
  void OnButtonPressed();
  void UpdateAmount(std::int32_t newAmount);
  bool IsAvailable() const { return isAvailable; }
  const char* TypeName() const override { return "InGameBoosterButton"; }

private:
  void ShowLocked();
  void ShowEmpty();
  void ShowStocked(std::int32_t amount);
  static void Show(engine::Image* image, bool shown);

  GameScreen* gameScreen = nullptr;
  PlayerBubbles* playerBubbles = nullptr;
  bool isAvailable = false;
};

}  // namespace KorrinMirthbay
