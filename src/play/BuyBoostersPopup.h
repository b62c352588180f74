#pragma once
// The offer of a booster pack for coins: the booster's picture, name and description, the
// pack size and the price. Too few coins lead through the coin shop and back to the offer.
#include <array>
#include <cstdint>

#include "core/BubbleTypes.h"
#include "engine/render/Sprite.h"
#include "ui/Popup.h"
#include "ui/PopupIds.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace KorrinMirthbay {

class CoinsSystem;
class GameConfiguration;
class InGameBoosterButton;

class BuyBoostersPopup : public Popup {
public:
  static constexpr const char* ReturnPath = PopupIds::BoosterOffer;

  const GameConfiguration* gameConfig = nullptr;
  KorrinMirthbay::CoinsSystem* coinsSystem = nullptr;
  std::array<engine::SpritePtr, kBoosterKindCount> boosterSprites;
  engine::Image* boosterImage = nullptr;
  engine::Text* boosterNameText = nullptr;
  engine::Text* boosterAmountText = nullptr;
  engine::Text* boosterDescriptionText = nullptr;
  engine::Text* boosterPriceText = nullptr;

  void Awake() override;
  void Initialize(PurchasableBoosterBubbleType bubbleType, InGameBoosterButton* button);
  void OnBuyButtonPressed();
  std::int32_t GetBoosterCost(PurchasableBoosterBubbleType bubbleType) const;
  std::int32_t GetBoosterAmount(PurchasableBoosterBubbleType bubbleType) const;
  PurchasableBoosterBubbleType BoosterType() const { return boosterBubbleType; }
  const char* TypeName() const override { return "BuyBoostersPopup"; }

private:
  PurchasableBoosterBubbleType boosterBubbleType = PurchasableBoosterBubbleType::SuperAim;
  InGameBoosterButton* boosterButton = nullptr;
};

}  // namespace KorrinMirthbay
