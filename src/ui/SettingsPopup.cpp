#include "ui/SettingsPopup.h"

#include <string>

#include "core/ProgressKeys.h"
#include "core/SoundPlayer.h"
#include "engine/localization/Localization.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Text.h"
#include "level/FileUtils.h"
#include "ui/AlertPopup.h"
#include "ui/BaseScreen.h"
#include "ui/ConfirmationPopup.h"
#include "ui/LanguagePopup.h"
#include "ui/ToggleSwitch.h"

namespace KorrinMirthbay {

void SettingsPopup::Start() {
  Popup::Start();
  if (soundSwitch) soundSwitch->SetOnWithoutNotify(ProgressKeys::SoundEnabled().Get() == 1);
  if (musicSwitch) musicSwitch->SetOnWithoutNotify(ProgressKeys::MusicEnabled().Get() == 1);
}

void SettingsPopup::Update() {
  // The language list switches the game while this popup stays open below it.
  if (!languageName || shownLanguage == engine::Localization::Generation()) return;
  shownLanguage = engine::Localization::Generation();
  languageName->SetText(engine::Localization::Current().Info().NativeName);
}

void SettingsPopup::OnSoundSwitchChanged(bool on) {
  currentSound = on ? 1 : 0;
  SoundPlayer::SetSoundEnabled(on);
  ProgressKeys::SoundEnabled().Set(currentSound);
}

void SettingsPopup::OnMusicSwitchChanged(bool on) {
  currentMusic = on ? 1 : 0;
  SoundPlayer::SetMusicEnabled(on);
  ProgressKeys::MusicEnabled().Set(currentMusic);
}

void SettingsPopup::OnLanguageButtonPressed() {
  if (ParentScreen) ParentScreen->OpenPopup<LanguagePopup>(LanguagePopup::Path);
}

void SettingsPopup::OnResetProgressButtonPressed() {
  // Nothing is wiped without the player's yes; without a screen to ask on, nothing happens.
  BaseScreen* screen = ParentScreen;
  if (!screen) return;
  screen->OpenPopup<ConfirmationPopup>(ConfirmationPath, [screen](ConfirmationPopup* popup) {
    if (!popup) return;
    popup->SetInfo(engine::Tr(ResetQuestionText), engine::Tr(ResetDetailText), [screen, popup] {
      ResetProgress();
      popup->Close();
      screen->OpenPopup<AlertPopup>(DonePath, [](AlertPopup* alert) {
        if (alert) alert->SetText(engine::Tr(ResetDoneText));
      });
    });
  });
}

void SettingsPopup::ResetProgress() {
  // One commit: a kill leaves the old progress or the reset one, never a mix.
  const engine::StoreTransaction transaction(engine::Prefs::Store());
  ProgressKeys::LastSelectedLevel().Set(0);
  ProgressKeys::NextLevel().Set(0);
  // Every shipped level, however many there are: stars or a best score left on a later level
  // would show a won level the player can no longer reach.
  for (std::int32_t n = 1; n <= MinResetLevels || FileUtils::FileExists("Levels/" + std::to_string(n)); ++n) {
    ProgressKeys::LevelStars(n).Delete();
    ProgressKeys::LevelScore(n).Delete();
  }
}

}  // namespace KorrinMirthbay
