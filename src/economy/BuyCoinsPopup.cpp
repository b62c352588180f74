/*
 * Builds the coin shop from the configured packs and sells them through the store. Start
 * subscribes to the balance and creates the entries; Buy gives the store a callback that pays the
 * coin system, and balance changes return through OnCoinsChanged as particles and sound.
 */
#include "economy/BuyCoinsPopup.h"

#include "economy/CoinsSystem.h"
#include "economy/PurchasableItem.h"
#include "economy/Store.h"
#include "engine/LocalizedText.h"
#include "engine/Log.h"
#include "logic/GameConfiguration.h"

namespace KorrinMirthbay {

void BuyCoinsPopup::Start() {
  Popup::Start();
  if (CoinsSystem) {
    CoinsSystem->Subscribe(this, [this](std::int32_t coins) { OnCoinsChanged(coins); });
    subscribed = true;
  }
  // The subscription above stands even when the list cannot be built.
  if (!GameConfig || !purchasableItems || !purchasableItemTemplate.Build) return;
  std::int32_t index = 0;
  for (const IapItem& item : GameConfig->IapItems) {
    engine::GameObject* entry = engine::GameObject::Instantiate(purchasableItemTemplate, purchasableItems, false);
    entry->SetName("Pack" + std::to_string(index));
    if (ArrangeItem) ArrangeItem(*entry, index);
    ++index;
    if (auto* purchasable = entry->GetComponent<PurchasableItem>()) {
      // With no store, the price comes from the pack's configured cents and the shop currency.
      purchasable->Fill(item, Store ? Store->PriceText(item)
                                    : engine::LocalizedText::Price(item.PriceCents, GameConfig->StoreCurrency));
      purchasable->BuyCoinsPopup = this;
    }
  }
}

void BuyCoinsPopup::OnDestroy() {
  if (subscribed && CoinsSystem) CoinsSystem->Unsubscribe(this);
  subscribed = false;
}

void BuyCoinsPopup::Buy(const IapItem& item) {
  if (!Store) {
    engine::Log::Warning("The coin shop has no store to sell " + item.StoreId);
    return;
  }
  // The grant may come after this popup has gone; the coins go to the balance all the same.
  KorrinMirthbay::CoinsSystem* coins = CoinsSystem;
  // Copied by value, so a late grant does not depend on the item reference.
  const std::int32_t numCoins = item.NumCoins;
  Store->Purchase(item, [coins, numCoins] {
    if (coins) coins->BuyCoins(numCoins);
  });
}

void BuyCoinsPopup::OnCoinsChanged(std::int32_t) {
  if (currentPurchasableItem) currentPurchasableItem->PlayCoinParticles();
  if (PlayCoinsSound) PlayCoinsSound();
}

}  // namespace KorrinMirthbay
