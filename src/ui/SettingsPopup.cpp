#include "ui/SettingsPopup.h"

#include <string>

#include "core/ProgressKeys.h"
#include "core/SoundPlayer.h"
#include "engine/KeyValueStore.h"
#include "engine/Prefs.h"
#include "engine/Slider.h"
#include "level/FileUtils.h"
#include "ui/AlertPopup.h"
#include "ui/BaseScreen.h"
#include "ui/ConfirmationPopup.h"

namespace KorrinMirthbay {

void SettingsPopup::Start() {
  Popup::Start();
  if (soundSlider) soundSlider->SetValueWithoutNotify(static_cast<float>(ProgressKeys::SoundEnabled().Get()));
  if (musicSlider) musicSlider->SetValueWithoutNotify(static_cast<float>(ProgressKeys::MusicEnabled().Get()));
}

void SettingsPopup::OnSoundSliderValueChanged(float value) {
  currentSound = static_cast<std::int32_t>(value);
  SoundPlayer::SetSoundEnabled(currentSound == 1);
  ProgressKeys::SoundEnabled().Set(currentSound);
}

void SettingsPopup::OnMusicSliderValueChanged(float value) {
  currentMusic = static_cast<std::int32_t>(value);
  SoundPlayer::SetMusicEnabled(currentMusic == 1);
  ProgressKeys::MusicEnabled().Set(currentMusic);
}

void SettingsPopup::OnResetProgressButtonPressed() {
  // Nothing is wiped without the player's yes; without a screen to ask on, nothing happens.
  BaseScreen* screen = ParentScreen;
  if (!screen) return;
  screen->OpenPopup<ConfirmationPopup>(ConfirmationPath, [screen](ConfirmationPopup* popup) {
    if (!popup) return;
    popup->SetInfo(ResetQuestionText, ResetDetailText, [screen, popup] {
      ResetProgress();
      popup->Close();
      screen->OpenPopup<AlertPopup>(DonePath, [](AlertPopup* alert) {
        if (alert) alert->SetText(ResetDoneText);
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
