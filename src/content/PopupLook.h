#pragma once
// The one look of every popup of the game, for whoever builds a popup template:
//
//   engine::Template{"Popups/Example", [](engine::GameObject& root) {
//     auto& popup = root.AddComponent<MyPopup>();          // the Popup component first
//     engine::GameObject* panel = PopupLook::Frame(root, engine::Tr("Title"), {900, 900});
//     PopupLook::Label(panel, "Message", engine::Tr("Some text"), 46, {0, 60}, {780, 300});
//     AnimatedButton& ok = PopupLook::PrimaryButton(panel, "OkButton", engine::Tr("OK"), {0, -300}, "icon/play");
//     ok.onClick.AddListener([&popup] { popup.Close(); });
//     PopupLook::CloseButton(panel).onClick.AddListener([&popup] { popup.Close(); });
//   }};
//
// Frame stretches the root over the canvas (the screen's darkening panel sits below it) and
// puts a rounded panel with a light border in the middle, with a coloured title ribbon across
// its top edge; the panel scales in with a small overshoot when the popup appears. Positions
// of the other helpers are in reference canvas units (1080 x 1920) from the centre of their
// parent, y up. A popup built on its Popup component sounds "PopupOpen" and "PopupClose", and
// every button "Button" as it acts. Every element gets the object name it is given, so that scripts and tests find
// buttons by name ("OkButton", "CloseButton", ...). Every text is given in the player's
// language (engine::Tr); a text too long for its box in some language shrinks to fit, down to
// a minimum size that the fitting test holds every language to.
#include <string>

#include "engine/LocalizedText.h"
#include "engine/Math.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace KorrinMirthbay {
class AnimatedButton;
}

namespace KorrinMirthbay::content {

class PopupLook {
public:
  PopupLook() = delete;

  enum class Tint { Blue, Green, Red, Gold };
  enum class ButtonColor { Green, Blue, Orange, Red };

  static constexpr float PrimaryWidth = 500.0f;
  static constexpr float PrimaryHeight = 150.0f;
  static constexpr float SecondaryWidth = 360.0f;
  static constexpr float SecondaryHeight = 120.0f;
  // How long the panel takes to scale in.
  static constexpr float ScaleInSeconds = 0.3f;

  // The popup's frame; returns the panel, the parent of the popup's content. The root's own
  // rectangle covers the canvas and catches presses, so nothing below the popup reacts.
  static engine::GameObject* Frame(engine::GameObject& root, const engine::LocalizedText& title, engine::Vector2 size,
                                   Tint ribbon = Tint::Blue);
  // The title text on the frame's ribbon (for popups whose title changes).
  static engine::Text* TitleOf(engine::GameObject& panel);

  // Large green button for the popup's main action.
  static AnimatedButton& PrimaryButton(engine::GameObject* parent, const std::string& name,
                                       const engine::LocalizedText& label, engine::Vector2 position,
                                       const std::string& icon = "");
  // Smaller buttons for the other actions.
  static AnimatedButton& SecondaryButton(engine::GameObject* parent, const std::string& name,
                                         const engine::LocalizedText& label, engine::Vector2 position,
                                         const std::string& icon = "", ButtonColor color = ButtonColor::Blue);
  // Any button of this look: a glossy face of `size` with an optional icon left of the label.
  static AnimatedButton& Button(engine::GameObject* parent, const std::string& name, const engine::LocalizedText& label,
                                engine::Vector2 position, engine::Vector2 size, ButtonColor color,
                                const std::string& icon = "");
  // The round red close button on the panel's top-right corner, named "CloseButton".
  static AnimatedButton& CloseButton(engine::GameObject* panel);

  // A text in a box; bold with an outline unless outline is 0. Wraps at the box's width.
  static engine::Text& Label(engine::GameObject* parent, const std::string& name, const engine::LocalizedText& text,
                             float fontSize, engine::Vector2 position, engine::Vector2 boxSize,
                             engine::Color color = engine::Color::White(), float outline = 4.0f);
  // A picture of the game art, keeping its aspect ratio.
  static engine::Image& Picture(engine::GameObject* parent, const std::string& name, const std::string& art,
                                engine::Vector2 position, engine::Vector2 size);
  // A darker rounded well inside the panel (behind goals, scores, prices).
  static engine::Image& Well(engine::GameObject* parent, const std::string& name, engine::Vector2 position,
                             engine::Vector2 size);
  // A plain interface element (a group to put rows in, for example).
  static engine::GameObject* Element(engine::GameObject* parent, const std::string& name, engine::Vector2 position,
                                     engine::Vector2 size);
  // Scales the object from small to full size with a small overshoot.
  static void ScaleIn(engine::GameObject& object, float delay = 0.0f);
};

}  // namespace KorrinMirthbay::content
