/*
 * Builds popup interface trees out of nested objects: each helper creates a child through Element,
 * adds the image or text component to it and returns something the caller can go on configuring.
 * Frame comes first, since it stretches the root and returns the panel that the other helpers take
 * as parent. The buttons run through Button, which layers a sliced face, an optional Picture and
 * an optional Label, then through Clicking for the press sound; CloseButton skips the layering.
 * Apart from a few constants nothing is stored here, so TitleOf finds its text again by object
 * name.
 */
#include "content/PopupLook.h"

#include <algorithm>

#include "content/GameArt.h"
#include "content/PopupArtist.h"
#include "content/Sdf.h"
#include "core/PlaySound.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "engine/Tweens.h"
#include "ui/AnimatedButton.h"
#include "ui/Popup.h"

namespace KorrinMirthbay::content {

namespace {

using engine::GameObject;
using engine::Vector2;

// Outline colour of the labels built here, ribbon title and button captions included. The default
// outlineColor in SceneElements.h repeats the same value, so change both to keep popups and scenes
// alike.
const engine::Color kOutline = Sdf::Hex(0x2a1660);

const char* RibbonArt(PopupLook::Tint tint) {
  switch (tint) {
    case PopupLook::Tint::Green: return "popup/ribbon_green";
    case PopupLook::Tint::Red: return "popup/ribbon_red";
    case PopupLook::Tint::Gold: return "popup/ribbon_gold";
    // Blue leaves the switch and shares the final return, so a value outside the enum also gets a
    // valid ribbon name.
    case PopupLook::Tint::Blue: break;
  }
  return "popup/ribbon_blue";
}

const char* ButtonArt(PopupLook::ButtonColor color) {
  switch (color) {
    case PopupLook::ButtonColor::Blue: return "popup/button_blue";
    case PopupLook::ButtonColor::Orange: return "popup/button_orange";
    case PopupLook::ButtonColor::Red: return "popup/button_red";
    case PopupLook::ButtonColor::Green: break;
  }
  return "popup/button_green";
}

// The game's button on the object, sounding "Button" as it acts.
AnimatedButton& Clicking(GameObject& object) {
  auto& button = object.AddComponent<AnimatedButton>();
  auto& sound = object.AddComponent<PlaySound>();
  // Registered before the button is handed back, so it sits ahead of any listener the caller adds.
  // The captured component lives on the same object as the button.
  button.onClick.AddListener([&sound] { sound.Play("Button"); });
  return button;
}

// The border is given in pixels of the source picture and must match how that picture was painted,
// which is why callers pass the PopupArtist constants; the scale adapts it to the element's size.
engine::Image& Sliced(GameObject* object, const std::string& art, float border, float scale) {
  auto& image = object->AddComponent<engine::Image>(GameArt::Get().Sprite(art));
  image.ImageType = engine::Image::Type::Sliced;
  image.SetBorder(border);
  image.BorderScale = scale;
  return image;
}

}  // namespace

GameObject* PopupLook::Element(GameObject* parent, const std::string& name, Vector2 position, Vector2 size) {
  GameObject* object = GameObject::Create(name, parent);
  // The anchor is fixed at the parent's centre, so position is an offset from there: {0, 100} lies
  // 100 units above the middle whatever the parent's size.
  object->AddComponent<engine::RectTransform>().Place({0.5f, 0.5f}, position, size);
  return object;
}

GameObject* PopupLook::Frame(GameObject& root, const engine::LocalizedText& title, Vector2 size, Tint ribbon) {
  root.AddComponent<engine::RectTransform>().Stretch();
  // Clear, but a raycast target: presses on the darkened screen stop at the popup.
  auto& blocker = root.AddComponent<engine::Image>();
  blocker.SetColor(engine::Color{0, 0, 0, 0});

  GameObject* panel = Element(&root, "PopupPanel", {0.0f, 0.0f}, size);
  Sliced(panel, "popup/panel", PopupArtist::PanelBorder, 1.2f);

  // The ribbon stays 20 units inside the panel on each side until it reaches 760: a 600 wide panel
  // gets 560, a 900 wide one gets 760.
  const float ribbonWidth = std::min(size.x - 40.0f, 760.0f);
  // The ribbon's centre lies 10 units above the panel's top edge. With its height of 150 it rises
  // 85 above the edge and covers the top 65 of the panel, so content should start below that.
  GameObject* band = Element(panel, "TitleRibbon", {0.0f, size.y * 0.5f + 10.0f}, {ribbonWidth, 150.0f});
  Sliced(band, RibbonArt(ribbon), PopupArtist::RibbonBorder, 1.2f).RaycastTarget = false;
  engine::Text& heading =
      Label(band, "Title", title, 66.0f, {0.0f, 12.0f}, {ribbonWidth - 150.0f, 96.0f}, engine::Color::White(), 6.0f);
  heading.SetWordWrap(false);
  // Long titles of some languages shrink further before they would leave the ribbon.
  heading.SetMinFontSize(40.0f);
  ScaleIn(*panel);
  // Every popup sounds the same as it opens and closes.
  if (auto* popup = root.GetComponent<Popup>()) {
    // The popup is looked up once, here, so a Popup component added to the root after Frame gets
    // neither sound.
    auto& sound = root.AddComponent<PlaySound>();
    popup->OnOpen.AddListener([&sound] { sound.Play("PopupOpen"); });
    popup->OnClose.AddListener([&sound] { sound.Play("PopupClose"); });
  }
  return panel;
}

engine::Text* PopupLook::TitleOf(GameObject& panel) {
  // The path repeats the names given in Frame, so renaming either object there makes this return
  // null, as does a panel that Frame did not build.
  GameObject* title = panel.FindChild("TitleRibbon/Title");
  return title ? title->GetComponent<engine::Text>() : nullptr;
}

AnimatedButton& PopupLook::Button(GameObject* parent, const std::string& name, const engine::LocalizedText& label,
                                  Vector2 position, Vector2 size, ButtonColor color, const std::string& icon) {
  GameObject* object = Element(parent, name, position, size);
  // The border scale follows the button's height, so corners keep their proportion: 150 high gives
  // about 1.21, 120 high about 0.97.
  Sliced(object, ButtonArt(color), PopupArtist::ButtonBorder, size.y / 124.0f);
  const float iconSize = size.y * 0.5f;
  float textLeft = 30.0f;
  if (!icon.empty()) {
    // Without a label the icon is centred; with one it starts 30 units from the left edge. On a
    // 360 x 120 button the icon is 60 wide and its centre lands at -180 + 30 + 30 = -120.
    const float iconX = label.Empty() ? 0.0f : -size.x * 0.5f + 30.0f + iconSize * 0.5f;
    Picture(object, "Icon", icon, {iconX, 4.0f}, {iconSize, iconSize});
    textLeft = 40.0f + iconSize;
  }
  if (!label.Empty()) {
    const float width = size.x - textLeft - 30.0f;
    // The label box fills what is left between the icon and a 30 unit right margin. For the same
    // 360 x 120 button with an icon, textLeft is 100, width 230 and centre 35, so the box ends at
    // 150, 30 short of the edge.
    const float centre = -size.x * 0.5f + textLeft + width * 0.5f;
    // A label shrinks to its box, as far as a size still easy to read, and takes a second
    // line only where even that size is too wide.
    engine::Text& text = Label(object, "Label", label, size.y * 0.42f, {centre, 6.0f}, {width, size.y - 20.0f},
                               engine::Color::White(), 4.0f);
    text.SetWordWrap(true);
    // The minimum may not exceed the starting size: a button 50 high starts at 21, below 28, so 21
    // is then also the minimum.
    text.SetMinFontSize(std::min(size.y * 0.42f, 28.0f));
  }
  return Clicking(*object);
}

AnimatedButton& PopupLook::PrimaryButton(GameObject* parent, const std::string& name,
                                         const engine::LocalizedText& label, Vector2 position,
                                         const std::string& icon) {
  return Button(parent, name, label, position, {PrimaryWidth, PrimaryHeight}, ButtonColor::Green, icon);
}

AnimatedButton& PopupLook::SecondaryButton(GameObject* parent, const std::string& name,
                                           const engine::LocalizedText& label, Vector2 position,
                                           const std::string& icon, ButtonColor color) {
  // Button takes the colour before the icon, the reverse of this method's own parameter order.
  return Button(parent, name, label, position, {SecondaryWidth, SecondaryHeight}, color, icon);
}

AnimatedButton& PopupLook::CloseButton(GameObject* panel) {
  auto* rect = panel->GetComponent<engine::RectTransform>();
  Vector2 size = rect ? rect->SizeDelta() : Vector2{900.0f, 900.0f};
  // The centre is 30 units in from both edges, so the 120 wide button sticks out 30 past the
  // corner. The size is read once, so resizing the panel later does not move the button.
  GameObject* object = Element(panel, "CloseButton", {size.x * 0.5f - 30.0f, size.y * 0.5f - 30.0f}, {120.0f, 120.0f});
  auto& image = object->AddComponent<engine::Image>(GameArt::Get().Sprite("popup/close"));
  image.PreserveAspect = true;
  return Clicking(*object);
}

engine::Text& PopupLook::Label(GameObject* parent, const std::string& name, const engine::LocalizedText& text,
                               float fontSize, Vector2 position, Vector2 boxSize, engine::Color color, float outline) {
  GameObject* object = Element(parent, name, position, boxSize);
  auto& label = object->AddComponent<engine::Text>("", fontSize, color);
  label.SetText(text);
  label.SetBold(outline > 0.0f);
  label.SetAlignment(engine::Text::Alignment::MiddleCenter);
  label.SetWordWrap(true);
  // Captions lie on top of button faces; staying out of raycasts leaves the press to the face
  // beneath.
  label.RaycastTarget = false;
  if (outline > 0.0f) {
    label.SetOutlineWidth(outline);
    label.SetOutlineColor(kOutline);
  }
  return label;
}

engine::Image& PopupLook::Picture(GameObject* parent, const std::string& name, const std::string& art, Vector2 position,
                                  Vector2 size) {
  GameObject* object = Element(parent, name, position, size);
  auto& image = object->AddComponent<engine::Image>(GameArt::Get().Sprite(art));
  image.PreserveAspect = true;
  image.RaycastTarget = false;
  return image;
}

engine::Image& PopupLook::Well(GameObject* parent, const std::string& name, Vector2 position, Vector2 size) {
  GameObject* object = Element(parent, name, position, size);
  auto& image = Sliced(object, "popup/well", 40.0f, 1.0f);
  image.RaycastTarget = false;
  return image;
}

void PopupLook::ScaleIn(GameObject& object, float delay) {
  // The small scale is set at once, not when the tween starts, so with a delay the object waits at
  // 0.6 instead of showing at full size first.
  object.GetTransform().SetLocalScale({0.6f, 0.6f, 1.0f});
  engine::Tweens::DOScale(&object, 1.0f, ScaleInSeconds).SetEase(engine::Ease::OutBack).SetDelay(delay);
}

}  // namespace KorrinMirthbay::content
