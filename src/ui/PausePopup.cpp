/*
 * Runs the pause menu: continue, restart, quit and the two audio switches. Restart and quit open a
 * confirmation on ParentScreen and do their work from its accept action, while continue acts at
 * once. Start draws the switches from the stored settings, and each press on a switch updates the
 * player, the store and the button together.
 */
#include "ui/PausePopup.h"

#include "core/ProgressKeys.h"
#include "core/SoundPlayer.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "ui/AnimatedButton.h"
#include "ui/BaseScreen.h"
#include "ui/ConfirmationPopup.h"
#include "ui/PopupIds.h"
#include "ui/ScreenTransition.h"
#include "ui/SpriteSwapper.h"

namespace KorrinMirthbay {

namespace {

SpriteSwapper* SwapperOf(AnimatedButton* button) {
  return button ? button->Owner().GetComponentInChildren<SpriteSwapper>(true) : nullptr;
}

}  // namespace

void PausePopup::Start() {
  Popup::Start();
  // The buttons are made with their "on" look.
  if (ProgressKeys::MusicEnabled().Get() == 0) {
    // One swap is enough to turn the initial look into the "off" look.
    if (SpriteSwapper* swapper = SwapperOf(musicButton)) swapper->SwapSprite();
  }
  if (ProgressKeys::SoundEnabled().Get() == 0) {
    if (SpriteSwapper* swapper = SwapperOf(soundButton)) swapper->SwapSprite();
  }
}

void PausePopup::OnContinueButtonPressed() {
  if (Game) Game->ResumeFromPause();
  Close();
}

// Runs when the confirmation is accepted. With no lives left the game is not restarted: the lives
// popup is offered, the confirmation closes and the pause popup stays open.
void PausePopup::Restart(Popup* confirmation) {
  BaseScreen* screen = ParentScreen;
  if (ProgressKeys::NumLives().Get() <= 0) {
    // Keeps a repeated accept from stacking a second lives popup on one already open.
    if (screen && !screen->IsPopupOpen(PopupIds::Lives)) {
      if (engine::Templates::Find(PopupIds::Lives))
        screen->OpenPopup<engine::Component>(PopupIds::Lives);
      else
        engine::Log::Error("There is no popup \"Popups/Life\" in this build");
    }
    if (confirmation) confirmation->Close();
    return;
  }
  if (Game) Game->RestartFromPause();
  // The screen pops its topmost popup on each close, so the confirmation has to go before the
  // pause popup beneath it.
  if (confirmation) confirmation->Close();
  Close();
}

void PausePopup::OnRestartButtonPressed() {
  if (!ParentScreen) return;
  ParentScreen->OpenPopup<ConfirmationPopup>(PopupIds::Confirmation, [this](ConfirmationPopup* confirmation) {
    if (!confirmation) return;
    confirmation->SetInfo(engine::Tr("Do you really want to restart the game?"), engine::Tr("(You will lose a life)"),
                          [this, confirmation] { Restart(confirmation); });
  });
}

void PausePopup::OnQuitButtonPressed() {
  if (!ParentScreen) return;
  ParentScreen->OpenPopup<ConfirmationPopup>(PopupIds::Confirmation, [this](ConfirmationPopup* confirmation) {
    if (!confirmation) return;
    // Accepting closes neither popup, since the transition leaves the scene.
    confirmation->SetInfo(engine::Tr("Do you really want to quit the game?"), engine::Tr("(You will lose a life)"),
                          [this] {
                            if (auto* transition = Owner().GetComponent<ScreenTransition>())
                              transition->PerformTransition();
                            else
                              engine::Log::Error("The pause popup has no scene to quit to");
                          });
  });
}

void PausePopup::OnMusicButtonPressed() {
  // Read once, before the store changes, so all three updates agree. From 1, music is disabled, 0
  // is stored and the button shows "off"; the flip relies on the value being 0 or 1.
  const std::int32_t a = ProgressKeys::MusicEnabled().Get();
  SoundPlayer::SetMusicEnabled(a == 0);
  ProgressKeys::MusicEnabled().Set(1 - a);
  if (SpriteSwapper* swapper = SwapperOf(musicButton)) swapper->SetEnabled(a == 0);
}

void PausePopup::OnSoundButtonPressed() {
  const std::int32_t a = ProgressKeys::SoundEnabled().Get();
  SoundPlayer::SetSoundEnabled(a == 0);
  ProgressKeys::SoundEnabled().Set(1 - a);
  if (SpriteSwapper* swapper = SwapperOf(soundButton)) swapper->SetEnabled(a == 0);
}

}  // namespace KorrinMirthbay
