#pragma once
// A vertical scroll view: the content rectangle is dragged by the pointer inside the
// viewport, glides on with inertia after release, and springs back (elastic limits) when
// pulled past its ends. Everything below the scroll view is clipped to the viewport, both
// when drawn and for the interface ray cast.
//
// Normalized position: 0 shows the bottom of the content, 1 its top.
#include "engine/platform/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/EventSystem.h"

namespace engine {

class RectTransform;

class ScrollRect : public Component, public PointerHandler {
public:
  enum class MovementType { Unrestricted, Elastic, Clamped };

  // The scrolled rectangle, usually a child of the viewport. Required.
  RectTransform* Content = nullptr;
  // The visible window; the scroll view's own rectangle when null.
  RectTransform* Viewport = nullptr;
  // Switched off, the view neither drags nor glides (the map turns it off while it
  // arranges itself).
  bool Vertical = true;
  MovementType Movement = MovementType::Elastic;
  // Seconds the spring takes to bring pulled content back.
  float Elasticity = 0.1f;
  bool Inertia = true;
  // Share of the velocity kept after one second of gliding.
  float DecelerationRate = 0.135f;
  bool ClipContent = true;

  float VerticalNormalizedPosition();
  void SetVerticalNormalizedPosition(float value);
  // Canvas units per second of the content, along y.
  float Velocity() const { return velocity; }
  void SetVelocity(float value) { velocity = value; }
  void StopMovement() { velocity = 0.0f; }
  bool IsDragging() const { return dragging; }

  // The viewport's rectangle in screen pixels (axis-aligned), for clipping.
  Rect ViewportScreenBounds();

  bool HandlesPress() const override { return false; }
  bool HandlesDrag() const override;
  void OnInitializePotentialDrag(const PointerEventData& event) override;
  void OnBeginDrag(const PointerEventData& event) override;
  void OnDrag(const PointerEventData& event) override;
  void OnEndDrag(const PointerEventData& event) override;
  // Glide and spring, with the frame's game time.
  void Update() override;
  void OnDisable() override;
  const char* TypeName() const override { return "ScrollRect"; }
  InterfaceRole InterfaceRoleOf() const override { return InterfaceRole::Scroll; }

  // One frame of the glide and spring; Update calls it with the frame time.
  void Step(float dt);

private:
  struct Bounds {
    float min = 0.0f;
    float max = 0.0f;
    float Size() const { return max - min; }
  };
  RectTransform& ViewportRect();
  // Vertical extents, in the space of the content's parent.
  Bounds ViewBounds();
  Bounds ContentBounds();
  // How far the content must move (along y) to be back within its limits.
  float LimitOffset(float extraMove);
  float PointerInContentParent(Vector2 screenPoint);
  void SetContentY(float y);
  float ContentY();

  bool dragging = false;
  float velocity = 0.0f;
  float dragStartPointer = 0.0f;
  float dragStartContent = 0.0f;
  float previousContentY = 0.0f;
  bool hasPrevious = false;
};

}  // namespace engine
