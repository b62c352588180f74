#include "ui/SettingsPopup.h"

#include <string>

#include "core/ProgressKeys.h"
#include "core/SoundPlayer.h"
#include "engine/ui/Slider.h"
#include "level/FileUtils.h"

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
  ProgressKeys::LastSelectedLevel().Set(0);
  ProgressKeys::NextLevel().Set(0);
  // Every shipped level, however many there are: stars left on a later level would show a
  // won level the player can no longer reach.
  for (std::int32_t n = 1; n <= MinResetLevels || FileUtils::FileExists("Levels/" + std::to_string(n)); ++n) {
    ProgressKeys::LevelStars(n).Delete();
  }
}

}  // namespace KorrinMirthbay
