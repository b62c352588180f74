#pragma once
// The settings popup of the home screen and the level map: the sound and music switches, the
// language choice (showing the current language in its own name), and a reset of the
// player's progress.
#include <cstdint>

#include "engine/localization/LocalizedText.h"
#include "engine/render/Sprite.h"
#include "ui/Popup.h"
#include "ui/PopupIds.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace KorrinMirthbay {

class AnimatedButton;
class ToggleSwitch;

class SettingsPopup : public Popup {
public:
  // Levels whose stars a reset clears at the least, shipped or not.
  static constexpr std::int32_t MinResetLevels = 30;

  ToggleSwitch* soundSwitch = nullptr;
  ToggleSwitch* musicSwitch = nullptr;
  engine::Text* languageName = nullptr;
  AnimatedButton* resetProgressButton = nullptr;
  engine::Image* resetProgressImage = nullptr;
  engine::SpritePtr resetProgressDisabledSprite;
  std::int32_t currentSound = 0;
  std::int32_t currentMusic = 0;
  std::uint64_t shownLanguage = 0;

  void Start() override;
  void Update() override;
  void OnSoundSwitchChanged(bool on);
  void OnMusicSwitchChanged(bool on);
  // Opens the list of languages over this popup.
  void OnLanguageButtonPressed();
  static constexpr const char* ConfirmationPath = PopupIds::Confirmation;
  static constexpr const char* DonePath = PopupIds::Alert;
  static constexpr const char* ResetQuestionText = engine::TrNoop("Reset all progress?");
  static constexpr const char* ResetDetailText =
      engine::TrNoop("Every level locks again and loses its stars and best score.");
  static constexpr const char* ResetDoneText = engine::TrNoop("Your progress has been reset.");

  // Asks first; on yes, resets the progress and says so.
  void OnResetProgressButtonPressed();
  // Back to level 1: the selected and next level go to 0 and every level's stars and best
  // score are cleared. Coins, lives, boosters and settings stay.
  static void ResetProgress();
  const char* TypeName() const override { return "SettingsPopup"; }
};

}  // namespace KorrinMirthbay
