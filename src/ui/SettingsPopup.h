#pragma once
// The settings popup of the home screen and the level map: the sound and music switches as
// sliders, and a reset of the player's progress.
#include <cstdint>

#include "engine/render/Sprite.h"
#include "ui/Popup.h"

namespace engine {
class Image;
class Slider;
}  // namespace engine

namespace KorrinMirthbay {

class AnimatedButton;

class SettingsPopup : public Popup {
public:
  // Levels whose stars a reset clears at the least, shipped or not.
  static constexpr std::int32_t MinResetLevels = 30;

  engine::Slider* soundSlider = nullptr;
  engine::Slider* musicSlider = nullptr;
  AnimatedButton* resetProgressButton = nullptr;
  engine::Image* resetProgressImage = nullptr;
  engine::SpritePtr resetProgressDisabledSprite;
  std::int32_t currentSound = 0;
  std::int32_t currentMusic = 0;

  void Start() override;
  void OnSoundSliderValueChanged(float value);
  void OnMusicSliderValueChanged(float value);
  // Back to level 1: the selected and next level go to 0 and every level's stars are cleared.
  void OnResetProgressButtonPressed();
  const char* TypeName() const override { return "SettingsPopup"; }
};

}  // namespace KorrinMirthbay
