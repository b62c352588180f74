/*
 * Shows a booster button as locked, empty or stocked, and takes one booster from the stored count
 * for each press that goes through. Initialize picks the look and keeps the screen and the
 * bubbles, whose state OnButtonPressed checks before it applies anything. A press with no stock
 * opens the purchase popup instead and hands it this button.
 */
#include "play/InGameBoosterButton.h"

#include <string>

#include "core/BoosterKinds.h"
#include "core/ProgressKeys.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "play/BuyBoostersPopup.h"
#include "play/GameScreen.h"
#include "play/PlayerBubbles.h"
#include "play/Shooter.h"
#include "ui/TapRefusal.h"

namespace KorrinMirthbay {

void InGameBoosterButton::Show(engine::Image* image, bool shown) {
  if (image) image->Owner().SetActive(shown);
}

void InGameBoosterButton::ShowLocked() {
  Show(normalBackgroundImage, false);
  Show(boosterImage, false);
  Show(moreImage, false);
  Show(amountImage, false);
  Show(lockedBackgroundImage, true);
}

void InGameBoosterButton::ShowEmpty() {
  Show(amountImage, false);
  if (amountText) amountText->Owner().SetActive(false);
  Show(moreImage, true);
}

void InGameBoosterButton::ShowStocked(std::int32_t amount) {
  Show(amountImage, true);
  if (amountText) {
    amountText->Owner().SetActive(true);
    amountText->SetText(std::to_string(amount));
  }
  Show(moreImage, false);
}

void InGameBoosterButton::Initialize(GameScreen* screen, PlayerBubbles* bubbles, engine::SpritePtr boosterSprite,
                                     std::int32_t amount, bool available) {
  gameScreen = screen;
  playerBubbles = bubbles;
  isAvailable = available;
  if (!available) {
    ShowLocked();
    return;
  }
  if (boosterImage) boosterImage->SetSprite(std::move(boosterSprite));
  Show(boosterImage, true);
  Show(normalBackgroundImage, true);
  Show(lockedBackgroundImage, false);
  if (amount < 1) {
    ShowEmpty();
  } else {
    // The amount passed in only chooses between the two looks; the number shown is the stored
    // count.
    ShowStocked(ProgressKeys::NumBoosters(boosterBubbleType).Get());
  }
}

void InGameBoosterButton::OnButtonPressed() {
  if (!isAvailable) {
    TapRefusal::Refuse(Owner());
    return;
  }
  if (playerBubbles && playerBubbles->IsPlayingEndGameSequence()) return;
  const bool superAim = BoosterKindOf(boosterBubbleType).Effect == BoosterEffect::SuperAim;
  // A second super aim while one is active would use up stock for an effect already there.
  if (superAim && gameScreen && gameScreen->Shooter && gameScreen->Shooter->IsSuperAimEnabled()) return;

  const IntKey stock = ProgressKeys::NumBoosters(boosterBubbleType);
  std::int32_t n = stock.Get();
  // Checked before the held bubble's state, so the offer can open even when a booster could not be
  // loaded now.
  if (n < 1) {
    ShowEmpty();
    if (!gameScreen) return;
    const PurchasableBoosterBubbleType type = boosterBubbleType;
    gameScreen->OpenPopup<BuyBoostersPopup>(OfferPath, [type, this](BuyBoostersPopup* popup) {
      if (popup) popup->Initialize(type, this);
    });
    return;
  }
  if (playerBubbles && playerBubbles->IsSpecialBubbleActive) return;
  // Between a launch and the arrival of the next held bubble, or after the last launch, there
  // is no bubble to load the booster over: the press is refused and the stock kept.
  if (playerBubbles && !playerBubbles->IsHeldBubbleAtRest()) return;
  Show(amountImage, true);
  Show(moreImage, false);
  if (gameScreen) gameScreen->ApplyBooster(boosterBubbleType);
  n -= 1;
  // With one left, n falls to 0 and the label is hidden, so the 0 written to it below does not
  // show.
  if (n == 0) ShowEmpty();
  stock.Set(n);
  if (amountText) amountText->SetText(std::to_string(n));
}

// Changes the look only; a press still goes by the stored count, which is not written here.
void InGameBoosterButton::UpdateAmount(std::int32_t newAmount) {
  if (newAmount >= 1) {
    ShowStocked(newAmount);
  } else {
    ShowEmpty();
  }
}

}  // namespace KorrinMirthbay
