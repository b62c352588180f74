#pragma once
// Base of the drawn interface elements (Image, Text): a colour with alpha, whether the
// element takes part in the interface ray cast, and the drawing of quads in the element's
// local rectangle. Elements draw in hierarchy order: children after their parents.
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Texture.h"

namespace engine {

class RenderBackend;
class RectTransform;

// Where an element may draw: everything, or a screen rectangle (pixels, bottom-left).
struct UIClip {
  bool active = false;
  Rect screen{};
};

class Graphic : public Component {
public:
  Color GetColor() const { return color; }
  void SetColor(Color value) { color = value; }
  float Alpha() const { return color.a; }
  void SetAlpha(float alpha) { color.a = alpha; }

  // Hit by the interface ray cast (and so blocks presses to what lies below) when true.
  bool RaycastTarget = true;

  // The element's layout; added to the object when it has none.
  RectTransform& GetRectTransform();
  // True when the screen point hits this element (inside its rectangle).
  virtual bool Raycast(Vector2 screenPoint);
  // Records the element's draw commands.
  virtual void Draw(RenderBackend& backend, const UIClip& clip) = 0;

protected:
  // Records a textured (or, without texture, solid) quad covering local (a rectangle in the
  // element's own space, canvas units) with the element's scale, rotation and position.
  void DrawQuad(RenderBackend& backend, const UIClip& clip, const Texture* texture, RectInt source, Rect local,
                Color tint);

private:
  Color color = Color::White();
  RectTransform* rectTransform = nullptr;
};

}  // namespace engine
