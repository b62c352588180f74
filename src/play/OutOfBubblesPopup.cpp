/*
 * Shows the price of extra bubbles and settles the offer once. SetInfo must run first, since both
 * buttons ignore presses without its screen. Buying charges coins before the game continues;
 * quitting leads to the lose popup.
 */
#include "play/OutOfBubblesPopup.h"

#include <string>

#include "core/ProgressKeys.h"
#include "economy/CoinsSystem.h"
#include "engine/platform/Log.h"
#include "engine/ui/Text.h"
#include "logic/GameConfiguration.h"
#include "logic/GameLogic.h"
#include "play/GameScreen.h"
#include "ui/PopupIds.h"

namespace KorrinMirthbay {

namespace {

void SetText(engine::Text* text, const std::string& value) {
  if (text) text->SetText(value);
}

}  // namespace

// Without a configuration the texts show zeros, and the buy button does nothing.
void OutOfBubblesPopup::SetInfo(GameScreen* screen) {
  gameScreen = screen;
  const std::int32_t extra = GameConfig ? GameConfig->NumExtraBubbles : 0;
  const std::int32_t cost = GameConfig ? GameConfig->ExtraBubblesCost : 0;
  SetText(numBubblesText, "+ " + std::to_string(extra));
  if (questionText) {
    questionText->SetText(
        engine::TrPlural("Add {0} bubble to continue?", "Add {0} bubbles to continue?", extra).Arg(extra));
  }
  SetText(priceText, std::to_string(cost));
  SetText(priceBorderText, std::to_string(cost));
}

void OutOfBubblesPopup::OnBuyButtonPressed() {
  if (answered || !gameScreen || !GameConfig) return;
  const std::int32_t cost = GameConfig->ExtraBubblesCost;
  // Scenes built without the game's coin service still charge the same stored balance; the
  // balance is read through the coin service, which creates it on a save that has none yet.
  KorrinMirthbay::CoinsSystem fallbackCoins(GameConfig);
  KorrinMirthbay::CoinsSystem& coins = CoinsSystem ? *CoinsSystem : fallbackCoins;
  // A failed purchase returns before answered is set, so the player can buy coins and press again.
  if (!coins.Purchase(cost, nullptr)) {
    gameScreen->OpenPopupIfPresent(PopupIds::CoinShop);
    return;
  }
  answered = true;
  // The screen is copied to a local before Close, so the next step does not read a member of a
  // closed popup.
  GameScreen* screen = gameScreen;
  Close();
  if (screen->GameLogic) screen->GameLogic->ContinueGame();
}

void OutOfBubblesPopup::OnQuitButtonPressed() {
  if (answered || !gameScreen) return;
  answered = true;
  GameScreen* screen = gameScreen;
  Close();
  screen->OpenLosePopupAsync();
}

}  // namespace KorrinMirthbay
