#pragma once
// One coin pack in the coin shop: coins, badges, the price text and the coin pile.
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/LocalizedText.h"
#include "engine/Sprite.h"
#include "logic/IapItem.h"

namespace engine {
class Image;
class UIParticles;
class Text;
}  // namespace engine

namespace KorrinMirthbay {

class BuyCoinsPopup;

class PurchasableItem : public engine::Component {
public:
  // Every pack shows this price (in cents of US dollars); the packs are an in-game offer
  // without a payment step.
  static constexpr std::int64_t PriceMinorUnits = 599;
  static constexpr const char* PriceCurrency = "USD";
  // The price written the player's way ("$5.99", "5,99 $", "US$ 5,99").
  static engine::LocalizedText Price() { return engine::LocalizedText::Price(PriceMinorUnits, PriceCurrency); }

  KorrinMirthbay::BuyCoinsPopup* BuyCoinsPopup = nullptr;
  engine::GameObject* mostPopular = nullptr;
  engine::GameObject* bestValue = nullptr;
  engine::GameObject* discount = nullptr;
  engine::Text* discountText = nullptr;
  engine::Text* numCoinsText = nullptr;
  engine::Text* priceText = nullptr;
  engine::Image* coinsImage = nullptr;
  std::vector<engine::SpritePtr> coinIcons;
  engine::UIParticles* coinsParticles = nullptr;

  void Fill(const IapItem& item);
  void OnPurchaseButtonPressed();
  void PlayCoinParticles();
  const IapItem& Item() const { return cachedItem; }
  const char* TypeName() const override { return "PurchasableItem"; }

private:
  IapItem cachedItem;
};

}  // namespace KorrinMirthbay
