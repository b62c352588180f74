#pragma once
// Base of the drawn interface elements (Image, Text): a colour with alpha, whether the
// element takes part in the interface ray cast, and the drawing of quads in the element's
// local rectangle. Elements draw in hierarchy order: children after their parents.
#include "engine/platform/Math.h"
#include "engine/render/Texture.h"
#include "engine/scene/Component.h"

namespace engine {

class RenderBackend;
class RectTransform;

// Where an element may draw: everything, or a screen rectangle (pixels, bottom-left).
struct UIClip {
  bool active = false;
  Rect screen{};
};

// An element's placement for one frame, worked out once by the interface system's walk
// over the hierarchy (parents first), so drawing and hit tests need no walk up the parents.
struct UIPlacement {
  UIClip clip;
  Rect rect{};  // the local rectangle: canvas units, relative to the pivot
  // Local point to screen pixels: (a x + c y + tx, b x + d y + ty).
  float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, tx = 0.0f, ty = 0.0f;
  float rotation = 0.0f;      // degrees, counter-clockwise, summed over the parents
  Vector2 scale{1.0f, 1.0f};  // product of the local scales, canvas included
  float canvasScale = 1.0f;   // screen pixels per canvas unit

  Vector2 ToScreen(Vector2 local) const { return {a * local.x + c * local.y + tx, b * local.x + d * local.y + ty}; }
  // False when the placement is collapsed (scaled to zero) and so maps nothing back.
  bool ToLocal(Vector2 screen, Vector2& local) const;
  // The placement of a child whose Transform has these local values.
  UIPlacement Child(Vector3 position, float degrees, Vector3 localScale) const;
  // Axis-aligned screen bounds of the local rectangle.
  Rect ScreenBounds() const;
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
  virtual bool Raycast(Vector2 screenPoint, const UIPlacement& placement);
  // Records the element's draw commands.
  virtual void Draw(RenderBackend& backend, const UIPlacement& placement) = 0;
  InterfaceRole InterfaceRoleOf() const override { return InterfaceRole::Graphic; }

protected:
  // Records a textured (or, without texture, solid) quad covering local (a rectangle in the
  // element's own space, canvas units).
  static void DrawQuad(RenderBackend& backend, const UIPlacement& placement, const Texture* texture, RectInt source,
                       Rect local, Color tint);

private:
  Color color = Color::White();
  RectTransform* rectTransform = nullptr;
};

}  // namespace engine
