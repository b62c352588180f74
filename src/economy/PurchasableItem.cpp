/*
 * Shows one coin pack and passes a tap on to the shop popup. Fill keeps a copy of the pack, and
 * that copy is what a later press buys.
 */
#include "economy/PurchasableItem.h"

#include <string>

#include "economy/BalanceText.h"
#include "economy/BuyCoinsPopup.h"
#include "economy/CoinsSystem.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "engine/UIParticles.h"

namespace KorrinMirthbay {

void PurchasableItem::Fill(const IapItem& item, const engine::LocalizedText& price) {
  cachedItem = item;
  if (numCoinsText) numCoinsText->SetText(engine::LocalizedText::Number(item.NumCoins));
  // Fill only ever hides badges, so they have to be active beforehand. A discount of 0 hides its
  // badge; 20 reads "20%".
  if (item.Discount < 1) {
    if (discount) discount->SetActive(false);
  } else if (discountText) {
    discountText->SetText(engine::Tr("{0}%").Arg(item.Discount));
  }
  // The most-popular ribbon wins over the best-value one.
  if (item.MostPopular) {
    if (bestValue) bestValue->SetActive(false);
  } else {
    if (mostPopular) mostPopular->SetActive(false);
    if (bestValue && !item.BestValue) bestValue->SetActive(false);
  }
  const auto icon = static_cast<std::size_t>(item.CoinIcon);
  // With three icons, indexes 0 to 2 pass; any other value leaves the current picture in place.
  if (coinsImage && icon < coinIcons.size()) {
    coinsImage->SetSprite(coinIcons[icon]);
    coinsImage->SetNativeSize();
  }
  if (priceText) priceText->SetText(price);
}

void PurchasableItem::OnPurchaseButtonPressed() {
  if (!BuyCoinsPopup) return;
  // The shop learns which item asked before the purchase begins.
  BuyCoinsPopup->SetCurrentPurchasableItem(this);
  BuyCoinsPopup->Buy(cachedItem);
}

void PurchasableItem::PlayCoinParticles() {
  if (coinsParticles) coinsParticles->Play();
}

}  // namespace KorrinMirthbay
