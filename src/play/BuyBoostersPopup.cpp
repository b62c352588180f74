/*
 * Shows one booster offer and sells it against the coin balance. Initialize must run first: it
 * sets the kind and the button that the purchase later uses. A purchase raises the stored stock
 * and refreshes that button. When the coins do not suffice, the coin shop opens, and closing it
 * opens a new offer set up with the same kind and button.
 */
#include "play/BuyBoostersPopup.h"

#include <algorithm>
#include <limits>
#include <string>

#include "core/BoosterKinds.h"
#include "core/ProgressKeys.h"
#include "core/SoundPlayer.h"
#include "economy/BuyCoinsPopup.h"
#include "economy/CoinsSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "logic/GameConfiguration.h"
#include "play/GameScreen.h"
#include "play/InGameBoosterButton.h"

namespace KorrinMirthbay {

void BuyBoostersPopup::Awake() {
  Popup::Awake();
  // The play screen's top bar hides while an offer is up.
  OnOpen.AddListener([this] {
    if (auto* screen = dynamic_cast<GameScreen*>(ParentScreen)) screen->CloseTopCanvas();
  });
  OnClose.AddListener([this] {
    if (auto* screen = dynamic_cast<GameScreen*>(ParentScreen)) screen->OpenTopCanvas();
  });
}

void BuyBoostersPopup::Initialize(PurchasableBoosterBubbleType bubbleType, InGameBoosterButton* button) {
  boosterBubbleType = bubbleType;
  boosterButton = button;
  const auto index = static_cast<std::size_t>(ToInt(bubbleType));
  if (boosterImage && index < boosterSprites.size()) boosterImage->SetSprite(boosterSprites[index]);
  // A kind outside the table keeps the texts as they were, but the type and button above are
  // already stored.
  if (index >= kBoosterKindCount) return;
  const BoosterKind& kind = kBoosterKinds[index];
  if (boosterNameText) boosterNameText->SetText(engine::Tr(kind.Title));
  if (boosterDescriptionText) boosterDescriptionText->SetText(engine::Tr(kind.Description));
  if (boosterAmountText) boosterAmountText->SetText(engine::Tr("x{0}").Arg(GetBoosterAmount(bubbleType)));
  if (boosterPriceText) boosterPriceText->SetText(engine::LocalizedText::Number(GetBoosterCost(bubbleType)));
}

// Without a configuration both the price and the amount are 0.
std::int32_t BuyBoostersPopup::GetBoosterCost(PurchasableBoosterBubbleType t) const {
  return gameConfig ? gameConfig->Booster(t).Price : 0;
}

std::int32_t BuyBoostersPopup::GetBoosterAmount(PurchasableBoosterBubbleType t) const {
  return gameConfig ? gameConfig->Booster(t).Amount : 0;
}

void BuyBoostersPopup::OnBuyButtonPressed() {
  const IntKey stock = ProgressKeys::NumBoosters(boosterBubbleType);
  auto* screen = dynamic_cast<GameScreen*>(ParentScreen);
  // The popup closes whether or not the purchase succeeds. Its members are still read further
  // down, so the object has to outlive this call.
  Close();
  if (!screen) return;
  const std::int32_t cost = GetBoosterCost(boosterBubbleType);
  const std::int32_t amount = GetBoosterAmount(boosterBubbleType);
  // Scenes built without the game's coin service still charge the same stored balance.
  KorrinMirthbay::CoinsSystem fallbackCoins(gameConfig);
  KorrinMirthbay::CoinsSystem& coins = coinsSystem ? *coinsSystem : fallbackCoins;
  std::int32_t stocked = 0;
  const bool bought = coins.Purchase(cost, [&] {
    // The sum is formed in 64 bits and then held to the 32-bit range: a stock of 2147483640 plus
    // 10 is stored as 2147483647 rather than wrapping to a negative number.
    stocked = static_cast<std::int32_t>(
        std::clamp<std::int64_t>(std::int64_t{stock.Get()} + amount, 0, std::numeric_limits<std::int32_t>::max()));
    stock.Set(stocked);
  });
  if (bought) {
    SoundPlayer::PlaySoundFx("CoinsPopButton");
    if (boosterButton) boosterButton->UpdateAmount(stocked);
    return;
  }
  // Through the coin shop and back to the same offer.
  const PurchasableBoosterBubbleType type = boosterBubbleType;
  // The callbacks below run after this popup has closed, so they capture copies of the type and
  // button instead of this.
  InGameBoosterButton* button = boosterButton;
  screen->OpenPopup<BuyCoinsPopup>(BuyCoinsPopup::Path, [screen, type, button](BuyCoinsPopup* shop) {
    if (!shop) return;
    shop->OnClose.AddListener([screen, type, button] {
      screen->OpenPopup<BuyBoostersPopup>(ReturnPath, [type, button](BuyBoostersPopup* offer) {
        if (offer) offer->Initialize(type, button);
      });
    });
  });
}

}  // namespace KorrinMirthbay
