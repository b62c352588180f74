// The pause popup of the play screen and the settings popup of the home screen and map.
#include <string>

#include "content/GameArt.h"
#include "content/PopupLook.h"
#include "content/PopupTemplates.h"
#include "content/Sdf.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "ui/AnimatedButton.h"
#include "ui/PausePopup.h"
#include "ui/PopupIds.h"
#include "ui/ScreenTransition.h"
#include "ui/SettingsPopup.h"
#include "ui/SpriteSwapper.h"

namespace KorrinMirthbay::content {

namespace {

using engine::GameObject;
using engine::Vector2;

engine::SpritePtr Art(const std::string& name) { return GameArt::Get().Sprite(name); }

// A square button with an icon that switches between an "on" and an "off" picture.
AnimatedButton& SwitchButton(GameObject* parent, const std::string& name, const std::string& art, Vector2 position) {
  AnimatedButton& button = PopupLook::Button(parent, name, "", position, {170.0f, 150.0f}, PopupLook::ButtonColor::Blue,
                                             "icon/" + art + "_on");
  if (GameObject* icon = button.Owner().FindChild("Icon")) {
    icon->GetComponent<engine::RectTransform>()->SetSizeDelta({90.0f, 90.0f});
    auto& swapper = icon->AddComponent<SpriteSwapper>();
    swapper.enabledSprite = Art("icon/" + art + "_on");
    swapper.disabledSprite = Art("icon/" + art + "_off");
  }
  return button;
}

engine::Template PauseTemplate() {
  return {"PausePopup", [](GameObject& root) {
            auto& popup = root.AddComponent<PausePopup>();
            GameObject* panel = PopupLook::Frame(root, "Paused", {860.0f, 980.0f}, PopupLook::Tint::Blue);
            PopupLook::PrimaryButton(panel, "ContinueButton", "Continue", {0.0f, 300.0f}, "icon/play")
                .onClick.AddListener([p = &popup] { p->OnContinueButtonPressed(); });
            PopupLook::Button(panel, "RestartButton", "Restart", {0.0f, 120.0f}, {500.0f, 130.0f},
                              PopupLook::ButtonColor::Orange, "icon/replay")
                .onClick.AddListener([p = &popup] { p->OnRestartButtonPressed(); });
            PopupLook::Button(panel, "QuitButton", "Quit", {0.0f, -40.0f}, {500.0f, 130.0f},
                              PopupLook::ButtonColor::Red, "icon/home")
                .onClick.AddListener([p = &popup] { p->OnQuitButtonPressed(); });
            PopupLook::Well(panel, "Switches", {0.0f, -290.0f}, {520.0f, 220.0f});
            popup.musicButton = &SwitchButton(panel, "MusicButton", "music", {-120.0f, -290.0f});
            popup.musicButton->onClick.AddListener([p = &popup] { p->OnMusicButtonPressed(); });
            popup.soundButton = &SwitchButton(panel, "SoundButton", "sound", {120.0f, -290.0f});
            popup.soundButton->onClick.AddListener([p = &popup] { p->OnSoundButtonPressed(); });
            auto& transition = root.AddComponent<ScreenTransition>();
            transition.Scene = PopupTemplates::LevelMapScene;
            transition.Duration = 0.6f;
          }};
}

// A two-position slider (off, on): a rounded track, a green fill and a white knob.
engine::Slider& SwitchSlider(GameObject* parent, const std::string& name, Vector2 position) {
  GameObject* track = PopupLook::Element(parent, name, position, {300.0f, 70.0f});
  auto& trackImage = track->AddComponent<engine::Image>(Art("popup/well"));
  trackImage.ImageType = engine::Image::Type::Sliced;
  trackImage.SetBorder(40.0f);
  trackImage.BorderScale = 0.8f;
  GameObject* fill = GameObject::Create("Fill", track);
  auto& fillRect = fill->AddComponent<engine::RectTransform>();
  fillRect.Stretch(6.0f, 6.0f, 6.0f, 6.0f);
  auto& fillImage = fill->AddComponent<engine::Image>(Art("popup/button_green"));
  fillImage.ImageType = engine::Image::Type::Sliced;
  fillImage.SetBorder(44.0f);
  fillImage.BorderScale = 0.45f;
  fillImage.RaycastTarget = false;
  GameObject* handle = GameObject::Create("Handle", track);
  auto& handleRect = handle->AddComponent<engine::RectTransform>();
  handleRect.Place({0.0f, 0.5f}, {0.0f, 0.0f}, {96.0f, 96.0f});
  auto& knob = handle->AddComponent<engine::Image>(Art("ui/counter"));
  knob.PreserveAspect = true;
  knob.RaycastTarget = false;
  auto& slider = track->AddComponent<engine::Slider>();
  slider.FillRect = &fillRect;
  slider.HandleRect = &handleRect;
  slider.SetRange(0.0f, 1.0f);
  slider.SetWholeNumbers(true);
  return slider;
}

engine::Template SettingsTemplate() {
  return {"SettingsPopup", [](GameObject& root) {
            auto& popup = root.AddComponent<SettingsPopup>();
            GameObject* panel = PopupLook::Frame(root, "Settings", {860.0f, 940.0f}, PopupLook::Tint::Blue);
            const float rows[2] = {230.0f, 50.0f};
            PopupLook::Well(panel, "Rows", {0.0f, 140.0f}, {720.0f, 340.0f});
            PopupLook::Picture(panel, "SoundIcon", "icon/sound_on", {-240.0f, rows[0]}, {90.0f, 90.0f});
            PopupLook::Label(panel, "SoundLabel", "Sound", 44.0f, {-90.0f, rows[0]}, {200.0f, 70.0f});
            popup.soundSlider = &SwitchSlider(panel, "SoundSlider", {170.0f, rows[0]});
            popup.soundSlider->AddListener([p = &popup](float v) { p->OnSoundSliderValueChanged(v); });
            PopupLook::Picture(panel, "MusicIcon", "icon/music_on", {-240.0f, rows[1]}, {90.0f, 90.0f});
            PopupLook::Label(panel, "MusicLabel", "Music", 44.0f, {-90.0f, rows[1]}, {200.0f, 70.0f});
            popup.musicSlider = &SwitchSlider(panel, "MusicSlider", {170.0f, rows[1]});
            popup.musicSlider->AddListener([p = &popup](float v) { p->OnMusicSliderValueChanged(v); });
            PopupLook::Label(panel, "ResetHint", "Start again from level 1. Your coins stay.", 36.0f, {0.0f, -140.0f},
                             {720.0f, 90.0f}, Sdf::Hex(0xffe27a), 3.0f);
            popup.resetProgressButton =
                &PopupLook::Button(panel, "ResetProgressButton", "Reset progress", {0.0f, -270.0f}, {520.0f, 130.0f},
                                   PopupLook::ButtonColor::Red, "icon/replay");
            popup.resetProgressImage = popup.resetProgressButton->Owner().GetComponent<engine::Image>();
            popup.resetProgressDisabledSprite = Art("popup/well");
            popup.resetProgressButton->onClick.AddListener([p = &popup] { p->OnResetProgressButtonPressed(); });
            PopupLook::CloseButton(panel).onClick.AddListener([p = &popup] { p->Close(); });
          }};
}

}  // namespace

void PopupTemplates::RegisterPauseAndSettingsPopups() {
  engine::Templates::Register(PopupIds::Pause, PauseTemplate());
  engine::Templates::Register(PopupIds::Settings, SettingsTemplate());
}

}  // namespace KorrinMirthbay::content
