/*
 * Assembles scene interface in two steps: Element makes a placed object, then Picture or Label
 * adds a component to an object that already exists. That differs from the PopupLook helpers of
 * the same names, which create the child themselves.
 */
#include "content/SceneElements.h"

#include "content/GameArt.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"

namespace KorrinMirthbay::content {

engine::SpritePtr Art(const std::string& name) { return GameArt::Get().Sprite(name); }

engine::GameObject* Element(const std::string& name, engine::GameObject* parent, engine::Vector2 anchor,
                            engine::Vector2 position, engine::Vector2 size) {
  engine::GameObject* object = engine::GameObject::Create(name, parent);
  // The caller chooses the anchor, so an element can be tied to an edge or corner of its parent.
  object->AddComponent<engine::RectTransform>().Place(anchor, position, size);
  return object;
}

engine::Image& Picture(engine::GameObject* object, const std::string& art, bool raycast) {
  auto& image = object->AddComponent<engine::Image>(Art(art));
  image.PreserveAspect = true;
  image.RaycastTarget = raycast;
  return image;
}

engine::Text& Label(engine::GameObject* object, const engine::LocalizedText& text, float size, engine::Color color,
                    float outline, engine::Color outlineColor) {
  auto& label = object->AddComponent<engine::Text>("", size, color);
  label.SetText(text);
  label.SetBold(true);
  label.SetAlignment(engine::Text::Alignment::MiddleCenter);
  // With wrapping off and no minimum size set here, a caller with long translations must configure
  // the returned text itself.
  label.SetWordWrap(false);
  label.RaycastTarget = false;
  if (outline > 0.0f) {
    label.SetOutlineWidth(outline);
    label.SetOutlineColor(outlineColor);
  }
  return label;
}

}  // namespace KorrinMirthbay::content
