// The pause popup of the play screen, the settings popup of the home screen and map, and the
// language list the settings open.
#include <string>

#include "content/GameArt.h"
#include "content/PopupLook.h"
#include "content/PopupTemplates.h"
#include "content/Sdf.h"
#include "engine/localization/Localization.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/AnimatedButton.h"
#include "ui/LanguagePopup.h"
#include "ui/PausePopup.h"
#include "ui/PopupIds.h"
#include "ui/ScreenTransition.h"
#include "ui/SettingsPopup.h"
#include "ui/SpriteSwapper.h"
#include "ui/ToggleSwitch.h"

namespace KorrinMirthbay::content {

namespace {

using engine::GameObject;
using engine::Vector2;

engine::SpritePtr Art(const std::string& name) { return GameArt::Get().Sprite(name); }

// A square button with an icon that switches between an "on" and an "off" picture.
AnimatedButton& SwitchButton(GameObject* parent, const std::string& name, const std::string& art, Vector2 position) {
  // The label is left empty and the icon starts as the "_on" picture, the same one the swapper
  // holds as its enabled sprite.
  AnimatedButton& button = PopupLook::Button(parent, name, {}, position, {170.0f, 150.0f}, PopupLook::ButtonColor::Blue,
                                             "icon/" + art + "_on");
  // The icon is found by its child name, "Icon". If that name ever differs, the button still works
  // but gets no swapper, so its picture can't change.
  if (GameObject* icon = button.Owner().FindChild("Icon")) {
    icon->GetComponent<engine::RectTransform>()->SetSizeDelta({90.0f, 90.0f});
    auto& swapper = icon->AddComponent<SpriteSwapper>();
    swapper.enabledSprite = Art("icon/" + art + "_on");
    swapper.disabledSprite = Art("icon/" + art + "_off");
  }
  return button;
}

// The lambda holds the recipe and runs on the root it is given. PausePopup is added first because
// each listener below captures its address. The popup and its buttons share one root, which keeps
// those pointers valid while the buttons exist.
engine::Template PauseTemplate() {
  return {"PausePopup", [](GameObject& root) {
            auto& popup = root.AddComponent<PausePopup>();
            GameObject* panel = PopupLook::Frame(root, engine::Tr("Paused"), {860.0f, 980.0f}, PopupLook::Tint::Blue);
            PopupLook::PrimaryButton(panel, "ContinueButton", engine::Tr("Continue"), {0.0f, 300.0f}, "icon/play")
                .onClick.AddListener([p = &popup] { p->OnContinueButtonPressed(); });
            PopupLook::Button(panel, "RestartButton", engine::Tr("Restart"), {0.0f, 120.0f}, {500.0f, 130.0f},
                              PopupLook::ButtonColor::Orange, "icon/replay")
                .onClick.AddListener([p = &popup] { p->OnRestartButtonPressed(); });
            PopupLook::Button(panel, "QuitButton", engine::Tr("Quit"), {0.0f, -40.0f}, {500.0f, 130.0f},
                              PopupLook::ButtonColor::Red, "icon/home")
                .onClick.AddListener([p = &popup] { p->OnQuitButtonPressed(); });
            // The well covers y from -400 to -180 and x from -260 to 260. The two 170 by 150
            // switches at x = -120 and 120 fit inside it, so moving the well means moving them
            // too.
            PopupLook::Well(panel, "Switches", {0.0f, -290.0f}, {520.0f, 220.0f});
            // The popup keeps a pointer to each switch button, while the press itself goes through
            // the listener, as with the other buttons.
            popup.musicButton = &SwitchButton(panel, "MusicButton", "music", {-120.0f, -290.0f});
            popup.musicButton->onClick.AddListener([p = &popup] { p->OnMusicButtonPressed(); });
            popup.soundButton = &SwitchButton(panel, "SoundButton", "sound", {120.0f, -290.0f});
            popup.soundButton->onClick.AddListener([p = &popup] { p->OnSoundButtonPressed(); });
            // The transition sits on the popup's own root and is preset to lead to the level map.
            auto& transition = root.AddComponent<ScreenTransition>();
            transition.Scene = PopupTemplates::LevelMapScene;
            transition.Duration = 0.6f;
          }};
}

// One row of the settings: an icon that shows the state, the row's name and a switch at its
// right end. The whole row is the switch's button, so a tap anywhere on it flips the switch.
ToggleSwitch& SwitchRow(GameObject* parent, const std::string& name, const std::string& art,
                        const engine::LocalizedText& label, float y) {
  // Icon, label, track and knob are all children of this row and placed relative to its centre, so
  // y alone moves the whole line.
  GameObject* row = PopupLook::Element(parent, name, {0.0f, y}, {700.0f, 120.0f});
  row->AddComponent<engine::Image>().SetColor(engine::Color{0, 0, 0, 0});  // catches the taps
  auto& button = row->AddComponent<AnimatedButton>();
  engine::Image& icon = PopupLook::Picture(row, "Icon", "icon/" + art + "_on", {-290.0f, 0.0f}, {90.0f, 90.0f});
  // The icon, the track and the knob give up their raycasts so that a tap on them reaches the
  // row's button.
  icon.RaycastTarget = false;
  auto& swapper = icon.Owner().AddComponent<SpriteSwapper>();
  swapper.enabledSprite = Art("icon/" + art + "_on");
  swapper.disabledSprite = Art("icon/" + art + "_off");
  engine::Text& text = PopupLook::Label(row, "Label", label, 44.0f, {-60.0f, 0.0f}, {330.0f, 90.0f});
  text.SetAlignment(engine::Text::Alignment::MiddleLeft);
  text.SetWordWrap(false);
  // The label spans x from -225 to 105 and the track starts at 130. With wrapping off, a long
  // translation has to shrink, down to size 30, to keep out of the track.
  text.SetMinFontSize(30.0f);

  // The track and the knob: the knob stays inside the track in both states, well clear of the name.
  GameObject* trackObject = PopupLook::Element(row, name + "Track", {230.0f, 0.0f}, {200.0f, 76.0f});
  auto& track = trackObject->AddComponent<engine::Image>(Art("popup/button_green"));
  track.ImageType = engine::Image::Type::Sliced;
  track.SetBorder(44.0f);
  // At full size the 44 unit borders would need 88 units of height, more than the track's 76. Half
  // scale makes them fit.
  track.BorderScale = 0.5f;
  track.RaycastTarget = false;
  GameObject* knobObject = PopupLook::Element(trackObject, "Knob", {62.0f, 0.0f}, {84.0f, 84.0f});
  auto& knob = knobObject->AddComponent<engine::Image>(Art("ui/counter"));
  knob.PreserveAspect = true;
  knob.RaycastTarget = false;

  // The toggle comes last because it needs the finished knob, track and swapper.
  auto& toggle = row->AddComponent<ToggleSwitch>();
  toggle.knob = knobObject->GetComponent<engine::RectTransform>();
  toggle.track = &track;
  toggle.icon = &swapper;
  toggle.onTrack = Art("popup/button_green");
  toggle.offTrack = Art("popup/well");
  // The on position equals the x the knob was built at, and the track and icon also start with
  // their "on" art. A new row therefore shows "on" until its toggle is told otherwise.
  toggle.knobOnX = 62.0f;
  toggle.knobOffX = -62.0f;
  button.onClick.AddListener([t = &toggle] { t->Toggle(); });
  return toggle;
}

// Works like the pause template: the popup component comes first, then the parts that point back
// to it.
engine::Template SettingsTemplate() {
  return {
      "SettingsPopup", [](GameObject& root) {
        auto& popup = root.AddComponent<SettingsPopup>();
        GameObject* panel = PopupLook::Frame(root, engine::Tr("Settings"), {860.0f, 1060.0f}, PopupLook::Tint::Blue);
        // The well reaches from y = -45 to 385 and holds three lines: sound at 310, music at 180
        // and language at 45. The reset part lies below it.
        PopupLook::Well(panel, "Rows", {0.0f, 170.0f}, {760.0f, 430.0f});
        popup.soundSwitch = &SwitchRow(panel, "SoundSwitch", "sound", engine::Tr("Sound"), 310.0f);
        // A row flips itself through its own button. The popup hears of the new state through this
        // callback, so it doesn't listen to the row's clicks.
        popup.soundSwitch->onChanged = [p = &popup](bool on) { p->OnSoundSwitchChanged(on); };
        popup.musicSwitch = &SwitchRow(panel, "MusicSwitch", "music", engine::Tr("Music"), 180.0f);
        popup.musicSwitch->onChanged = [p = &popup](bool on) { p->OnMusicSwitchChanged(on); };
        engine::Text& languageLabel =
            PopupLook::Label(panel, "LanguageLabel", engine::Tr("Language"), 44.0f, {-190.0f, 45.0f}, {300.0f, 90.0f});
        languageLabel.SetAlignment(engine::Text::Alignment::MiddleLeft);
        languageLabel.SetWordWrap(false);
        languageLabel.SetMinFontSize(26.0f);
        // The label is a blank, marked verbatim so it isn't treated as a text to translate. The
        // button's text component goes to the popup as languageName.
        AnimatedButton& language = PopupLook::Button(panel, "LanguageButton", engine::LocalizedText::Verbatim(" "),
                                                     {160.0f, 45.0f}, {380.0f, 110.0f}, PopupLook::ButtonColor::Blue);
        popup.languageName = language.Owner().GetComponentInChildren<engine::Text>();
        language.onClick.AddListener([p = &popup] { p->OnLanguageButtonPressed(); });
        PopupLook::Label(panel, "ResetHint", engine::Tr("Start again from level 1. Your coins stay."), 36.0f,
                         {0.0f, -150.0f}, {720.0f, 100.0f}, Sdf::Hex(0xffe27a), 3.0f);
        popup.resetProgressButton =
            &PopupLook::Button(panel, "ResetProgressButton", engine::Tr("Reset progress"), {0.0f, -300.0f},
                               {560.0f, 130.0f}, PopupLook::ButtonColor::Red, "icon/replay");
        // The popup gets the button's image as well as the button, together with the sunken "well"
        // sprite as its disabled look.
        popup.resetProgressImage = popup.resetProgressButton->Owner().GetComponent<engine::Image>();
        popup.resetProgressDisabledSprite = Art("popup/well");
        popup.resetProgressButton->onClick.AddListener([p = &popup] { p->OnResetProgressButtonPressed(); });
        PopupLook::CloseButton(panel).onClick.AddListener([p = &popup] { p->Close(); });
      }};
}

// Every shipped language, each written in itself; the current one is marked green.
engine::Template LanguageTemplate() {
  // The list is read when the lambda runs, so the panel's height and the green mark reflect the
  // languages and the choice at that moment.
  return {"LanguagePopup", [](GameObject& root) {
            auto& popup = root.AddComponent<LanguagePopup>();
            const auto& languages = engine::Localization::Languages();
            // Two buttons to a row; whole rows, counted before they turn into a height.
            const std::size_t rowCount = (languages.size() + 1) / 2;
            const auto rows = static_cast<float>(rowCount);
            // Rounding up gives an odd last language its own row: 7 languages make (7 + 1) / 2 = 4
            // rows and a height of 900, and 8 make the same.
            const float height = 300.0f + rows * 150.0f;
            GameObject* panel = PopupLook::Frame(root, engine::Tr("Language"), {900.0f, height}, PopupLook::Tint::Blue);
            const std::string current = engine::Localization::Current().Code();
            for (std::size_t i = 0; i < languages.size(); ++i) {
              const engine::LanguageInfo& language = languages[i];
              // Even indexes go left and odd ones right. With 370 wide buttons the columns stay 20
              // units apart, and a lone last button stands on the left.
              const float x = i % 2 == 0 ? -195.0f : 195.0f;
              const std::size_t row = i / 2;
              // Rows count down from the panel's top. At height 900 the first row is at 450 - 200
              // = 250 and the fourth at -200. The space under the last row stays the same for any
              // count, because height grows by the same 150 as the row step.
              const float y = height * 0.5f - 200.0f - static_cast<float>(row) * 150.0f;
              auto color = language.Code == current ? PopupLook::ButtonColor::Green : PopupLook::ButtonColor::Blue;
              // The button's name comes from LanguagePopup, so both sides agree on it. The
              // listener takes the code by value, since it runs long after this loop has ended.
              PopupLook::Button(panel, LanguagePopup::ButtonName(language.Code),
                                engine::LocalizedText::Verbatim(language.NativeName), {x, y}, {370.0f, 120.0f}, color)
                  .onClick.AddListener([p = &popup, code = language.Code] { p->OnLanguageButtonPressed(code); });
            }
            PopupLook::CloseButton(panel).onClick.AddListener([p = &popup] { p->Close(); });
          }};
}

}  // namespace

// Ties each recipe to the id it is opened by. No popup is built here, since the recipes only run
// later.
void PopupTemplates::RegisterPauseAndSettingsPopups() {
  engine::Templates::Register(PopupIds::Pause, PauseTemplate());
  engine::Templates::Register(PopupIds::Settings, SettingsTemplate());
  engine::Templates::Register(LanguagePopup::Path, LanguageTemplate());
}

}  // namespace KorrinMirthbay::content
