#include "economy/BuyCoinsPopup.h"

#include "economy/CoinsSystem.h"
#include "economy/PurchasableItem.h"
#include "logic/GameConfiguration.h"

namespace KorrinMirthbay {

void BuyCoinsPopup::Start() {
  Popup::Start();
  if (CoinsSystem) {
    CoinsSystem->Subscribe(this, [this](std::int32_t coins) { OnCoinsChanged(coins); });
    subscribed = true;
  }
  if (!GameConfig || !purchasableItems || !purchasableItemTemplate.Build) return;
  std::int32_t index = 0;
  for (const IapItem& item : GameConfig->IapItems) {
    engine::GameObject* entry = engine::GameObject::Instantiate(purchasableItemTemplate, purchasableItems, false);
    entry->SetName("Pack" + std::to_string(index));
    if (ArrangeItem) ArrangeItem(*entry, index);
    ++index;
    if (auto* purchasable = entry->GetComponent<PurchasableItem>()) {
      purchasable->Fill(item);
      purchasable->BuyCoinsPopup = this;
    }
  }
}

void BuyCoinsPopup::OnDestroy() {
  if (subscribed && CoinsSystem) CoinsSystem->Unsubscribe(this);
  subscribed = false;
}

void BuyCoinsPopup::OnBuyButtonPressed(std::int32_t numCoins) {
  if (CoinsSystem) CoinsSystem->BuyCoins(numCoins);
}

void BuyCoinsPopup::OnCoinsChanged(std::int32_t) {
  if (currentPurchasableItem) currentPurchasableItem->PlayCoinParticles();
  if (PlayCoinsSound) PlayCoinsSound();
}

}  // namespace KorrinMirthbay
