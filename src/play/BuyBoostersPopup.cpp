#include "play/BuyBoostersPopup.h"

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
  if (index >= kBoosterKindCount) return;
  const BoosterKind& kind = kBoosterKinds[index];
  if (boosterNameText) boosterNameText->SetText(std::string(kind.Title));
  if (boosterDescriptionText) boosterDescriptionText->SetText(std::string(kind.Description));
  if (boosterAmountText) boosterAmountText->SetText("x" + std::to_string(GetBoosterAmount(bubbleType)));
  if (boosterPriceText) boosterPriceText->SetText(std::to_string(GetBoosterCost(bubbleType)));
}

std::int32_t BuyBoostersPopup::GetBoosterCost(PurchasableBoosterBubbleType t) const {
  return gameConfig ? gameConfig->Booster(t).Price : 0;
}

std::int32_t BuyBoostersPopup::GetBoosterAmount(PurchasableBoosterBubbleType t) const {
  return gameConfig ? gameConfig->Booster(t).Amount : 0;
}

void BuyBoostersPopup::OnBuyButtonPressed() {
  const IntKey stock = ProgressKeys::NumBoosters(boosterBubbleType);
  const std::int32_t current = stock.Get();
  auto* screen = dynamic_cast<GameScreen*>(ParentScreen);
  Close();
  if (!screen) return;
  const std::int32_t cost = GetBoosterCost(boosterBubbleType);
  ProgressKeys::NumCoins().EnsureExists(gameConfig ? gameConfig->InitialCoins : 0);
  const std::int32_t coins = ProgressKeys::NumCoins().Get();
  if (coins < cost) {
    // Through the coin shop and back to the same offer.
    const PurchasableBoosterBubbleType type = boosterBubbleType;
    InGameBoosterButton* button = boosterButton;
    screen->OpenPopup<BuyCoinsPopup>(BuyCoinsPopup::Path, [screen, type, button](BuyCoinsPopup* shop) {
      if (!shop) return;
      shop->OnClose.AddListener([screen, type, button] {
        screen->OpenPopup<BuyBoostersPopup>(ReturnPath, [type, button](BuyBoostersPopup* offer) {
          if (offer) offer->Initialize(type, button);
        });
      });
    });
    return;
  }
  if (coinsSystem) {
    coinsSystem->SpendCoins(cost);
  } else {
    ProgressKeys::NumCoins().Set(coins - cost);
  }
  SoundPlayer::PlaySoundFx("CoinsPopButton");
  const std::int32_t stocked = current + GetBoosterAmount(boosterBubbleType);
  stock.Set(stocked);
  if (boosterButton) boosterButton->UpdateAmount(stocked);
}

}  // namespace KorrinMirthbay
