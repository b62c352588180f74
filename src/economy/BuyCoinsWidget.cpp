/*
 * Keeps a coin counter in step with the balance and opens a coin popup from its button. Without a
 * coin system the text is left as it was.
 */
#include "economy/BuyCoinsWidget.h"

#include "economy/BalanceText.h"
#include "economy/BuyCoinsPopup.h"
#include "economy/CoinsSystem.h"
#include "economy/GetCoinsPopup.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "ui/BaseScreen.h"

namespace KorrinMirthbay {

void BuyCoinsWidget::Start() {
  if (!CoinsSystem) return;
  // Subscribing alone is not relied on for the first value, so the current balance is written
  // here.
  OnCoinsChanged(CoinsSystem->Balance());
  CoinsSystem->Subscribe(this, [this](std::int32_t coins) { OnCoinsChanged(coins); });
  subscribed = true;
}

void BuyCoinsWidget::OnCoinsChanged(int numCoins) {
  if (numCoinsText) numCoinsText->SetText(BalanceText::Thousands(numCoins));
}

void BuyCoinsWidget::OnBuyButtonPressed() {
  auto* screen = engine::GameObject::FindObjectOfType<BaseScreen>();
  if (!screen) return;
  // One coin popup at a time, whichever of the two is up.
  if (engine::GameObject::FindObjectOfType<BuyCoinsPopup>() || engine::GameObject::FindObjectOfType<GetCoinsPopup>())
    return;
  screen->OpenPopup<BuyCoinsPopup>(PopupPath);
}

void BuyCoinsWidget::OnDestroy() {
  // The subscribed callback captures this widget, so it must be removed before the widget goes.
  if (subscribed && CoinsSystem) CoinsSystem->Unsubscribe(this);
  subscribed = false;
}

}  // namespace KorrinMirthbay
