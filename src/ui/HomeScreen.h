#pragma once
// The home screen: the game's title, the play button that leads to the level map, and the
// settings and info buttons. It starts the background music once for the whole game.
#include "engine/scene/GameObject.h"
#include "ui/BaseScreen.h"
#include "ui/PopupIds.h"

namespace KorrinMirthbay {

class HomeScreen : public BaseScreen {
public:
  // How far the home buttons move down on a tablet (canvas units).
  static constexpr float TabletButtonDrop = 40.0f;
  static constexpr const char* SettingsPath = PopupIds::Settings;
  static constexpr const char* InfoPath = PopupIds::Info;
  static constexpr const char* QuitPath = PopupIds::Confirmation;

  engine::Template bgMusicTemplate;
  engine::Template purchaseManagerTemplate;  // unused by the screen
  engine::GameObject* buttonGroup = nullptr;

  void Start() override;
  void OnSettingsButtonPressed();
  void OnInfoButtonPressed();
  // Back with no popup open asks whether to leave the game.
  void OnBackPressed() override;
  const char* TypeName() const override { return "HomeScreen"; }
};

}  // namespace KorrinMirthbay
