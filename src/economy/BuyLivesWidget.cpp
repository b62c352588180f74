/*
 * Keeps a life display in step with the scene's CheckForFreeLives. Start finds that clock, draws
 * the count and button from the stored lives, and subscribes; after that the clock's two callbacks
 * redraw the time, count, heart and button. A press opens the lives popup on the current screen,
 * and OnDestroy ends the subscription.
 */
#include "economy/BuyLivesWidget.h"

#include <string>

#include "core/ProgressKeys.h"
#include "economy/BalanceText.h"
#include "economy/BuyLivesPopup.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "logic/GameConfiguration.h"
#include "ui/BaseScreen.h"

namespace KorrinMirthbay {

// The wired configuration wins over the clock's maximum; with neither, the result is 0 and
// OnBuyButtonPressed returns early for any count from 0 up.
std::int32_t BuyLivesWidget::MaxLives() const {
  if (GameConfig) return GameConfig->MaxLives;
  return freeLivesChecker ? freeLivesChecker->MaxLives() : 0;
}

void BuyLivesWidget::ShowLives(std::int32_t lives) {
  if (numLivesText) numLivesText->SetText(engine::LocalizedText::Number(lives));
  if (lifeImage) lifeImage->SetSprite(lives == 0 ? disabledLifeSprite : enabledLifeSprite);
}

void BuyLivesWidget::ShowButton(bool canBuy) {
  if (buttonImage) buttonImage->SetSprite(canBuy ? enabledButtonSprite : disabledButtonSprite);
}

void BuyLivesWidget::Start() {
  // Looked up before the button is drawn, because MaxLives may have to ask the clock.
  freeLivesChecker = engine::GameObject::FindObjectOfType<CheckForFreeLives>();
  const std::int32_t lives = ProgressKeys::NumLives().Get();
  if (numLivesText) numLivesText->SetText(engine::LocalizedText::Number(lives));
  ShowButton(lives != MaxLives());
  if (!freeLivesChecker) {
    engine::Log::Warning("A life counter started in a scene without a life clock; it will not follow the lives");
    return;
  }
  checkerObject = freeLivesChecker->Owner().Ref();
  // Subscribe calls one of these before it returns, so the heart and time are set without waiting
  // for a tick.
  freeLivesChecker->Subscribe(
      this, [this](CheckForFreeLives::TimeSpan span, std::int32_t l) { OnLivesCountdownUpdated(span, l); },
      [this](std::int32_t l) { OnLivesCountdownFinished(l); });
}

void BuyLivesWidget::OnLivesCountdownUpdated(CheckForFreeLives::TimeSpan timeSpan, std::int32_t lives) {
  if (timeToNextLifeText) timeToNextLifeText->SetText(BalanceText::Countdown(timeSpan));
  ShowLives(lives);
  ShowButton(lives != MaxLives());
}

void BuyLivesWidget::OnLivesCountdownFinished(std::int32_t lives) {
  if (timeToNextLifeText) timeToNextLifeText->SetText(FullText());
  ShowLives(lives);
  ShowButton(false);
}

void BuyLivesWidget::OnBuyButtonPressed() {
  // Goes by the stored count, not the button's sprite: at 5 of 5 lives a press does nothing.
  if (ProgressKeys::NumLives().Get() >= MaxLives()) return;
  auto* screen = engine::GameObject::FindObjectOfType<BaseScreen>();
  if (!screen || engine::GameObject::FindObjectOfType<BuyLivesPopup>()) return;
  screen->OpenPopup<BuyLivesPopup>(PopupPath);
}

void BuyLivesWidget::OnDestroy() {
  if (freeLivesChecker && checkerObject) freeLivesChecker->Unsubscribe(this);
  freeLivesChecker = nullptr;
}

}  // namespace KorrinMirthbay
