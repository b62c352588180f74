#pragma once
// One coin pack in the coin shop: coins, badges, its price and the coin pile; a tap asks the
// shop to buy it.
#include <cstdint>
#include <string>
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

  // Shows the pack with its price as the store gives it.
  void Fill(const IapItem& item, const engine::LocalizedText& price);
  void OnPurchaseButtonPressed();
  void PlayCoinParticles();
  const IapItem& Item() const { return cachedItem; }
  const char* TypeName() const override { return "PurchasableItem"; }

private:
  IapItem cachedItem;
};

}  // namespace KorrinMirthbay
