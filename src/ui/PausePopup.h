#pragma once
// The pause popup of the play screen: continue, restart or quit (each of the last two after a
// confirmation), and the music and sound switches.
#include "ui/IPausableGame.h"
#include "ui/Popup.h"

namespace KorrinMirthbay {

class AnimatedButton;

class PausePopup : public Popup {
public:
  AnimatedButton* musicButton = nullptr;
  AnimatedButton* soundButton = nullptr;
  // The paused game, wired by the screen that opens the popup; none leaves continue and
  // restart to close the popup only.
  IPausableGame* Game = nullptr;

  void Start() override;
  void OnContinueButtonPressed();
  // Back continues the game, as the continue button does.
  void OnBackPressed() override { OnContinueButtonPressed(); }
  void OnRestartButtonPressed();
  void OnQuitButtonPressed();
  void OnMusicButtonPressed();
  void OnSoundButtonPressed();
  const char* TypeName() const override { return "PausePopup"; }

private:
  void Restart(Popup* confirmation);
};

}  // namespace KorrinMirthbay
