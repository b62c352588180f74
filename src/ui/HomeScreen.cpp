#include "ui/HomeScreen.h"

#include "core/BackgroundMusic.h"
#include "engine/platform/Browser.h"
#include "engine/scene/Engine.h"
#include "engine/ui/RectTransform.h"
#include "ui/ConfirmationPopup.h"
#include "ui/DeviceShape.h"
#include "ui/InfoPopup.h"

namespace KorrinMirthbay {

void HomeScreen::Start() {
  BaseScreen::Start();
  if (DeviceShape::IsTabletAndLog() && buttonGroup) {
    if (auto* rect = buttonGroup->GetComponent<engine::RectTransform>()) {
      engine::Vector2 p = rect->AnchoredPosition();
      rect->SetAnchoredPosition({p.x, p.y - TabletButtonDrop});
    }
  }
  // The music object survives scene loads, so it is made only once per game.
  if (!engine::GameObject::FindObjectOfType<BackgroundMusic>() && bgMusicTemplate.Build) {
    engine::GameObject* music = engine::GameObject::Instantiate(bgMusicTemplate);
    engine::GameObject::DontDestroyOnLoad(music);
  }
}

void HomeScreen::OnSettingsButtonPressed() { OpenPopup<Popup>(SettingsPath); }

void HomeScreen::OnInfoButtonPressed() { OpenPopup<InfoPopup>(InfoPath); }

void HomeScreen::OnBackPressed() {
  if (BackToTopPopup()) return;
  // A browser page is left by closing it; the game offers no quit there.
  if (!engine::Browser::CanQuit()) return;
  OpenPopup<ConfirmationPopup>(QuitPath, [](ConfirmationPopup* popup) {
    if (popup)
      popup->SetInfo(engine::Tr("Quit Mirthbay?"), engine::Tr("Your progress is saved."),
                     [] { engine::Engine::Current().RequestQuit(); });
  });
}

}  // namespace KorrinMirthbay
