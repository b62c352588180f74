#pragma once
// Layout of an interface element inside its parent's rectangle (the canvas at the root).
//
// The element's rectangle spans from the anchors (normalised points of the parent rect)
// plus SizeDelta; AnchoredPosition places the pivot relative to the anchors' reference
// point. The object's Transform stays the source of its local position, scale and
// rotation: the layout writes the local position (relative to the parent's pivot, in
// canvas units), and a move made through the Transform (a tween, SetParent keeping the
// world position) is taken back into AnchoredPosition at the next layout. So both views
// can be used, and a parent that changes size keeps its children on their anchors.
//
// "World" for a screen-space canvas is screen pixels, origin bottom-left, y up.
#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Canvas;

class RectTransform : public Component {
public:
  // Indices into GetWorldCorners(), the order used by the usual engine: starting at the
  // bottom-left and going round through the top-left.
  enum Corner { BottomLeft = 0, TopLeft = 1, TopRight = 2, BottomRight = 3 };
  using Corners = std::array<Vector3, 4>;

  Vector2 AnchorMin() const { return anchorMin; }
  Vector2 AnchorMax() const { return anchorMax; }
  Vector2 Pivot() const { return pivot; }
  Vector2 AnchoredPosition();
  Vector2 SizeDelta() const { return sizeDelta; }
  void SetAnchorMin(Vector2 value);
  void SetAnchorMax(Vector2 value);
  void SetAnchors(Vector2 min, Vector2 max);
  void SetPivot(Vector2 value);
  void SetAnchoredPosition(Vector2 value);
  void SetSizeDelta(Vector2 value);

  // Convenience: anchors to one point (min = max), with a fixed size.
  void Place(Vector2 anchor, Vector2 anchoredPosition, Vector2 size, Vector2 pivotPoint = {0.5f, 0.5f});
  // Stretch over the whole parent rect, inset by the given margins (left, bottom, right, top).
  void Stretch(float left = 0.0f, float bottom = 0.0f, float right = 0.0f, float top = 0.0f);
  // Size of the rectangle in canvas units (sizeDelta plus the anchors' share of the parent).
  Vector2 Size();
  // Sets SizeDelta so that the rectangle has this size with the current anchors.
  void SetSize(Vector2 size);

  // The rectangle in the element's own space: relative to its pivot, canvas units,
  // before its own scale.
  Rect GetRect();
  // The rectangle's corners in world space (screen pixels), with the scale and rotation of
  // this element and all its parents applied. Order: see Corner.
  Corners GetWorldCorners();
  // Axis-aligned bounds of the world corners, in screen pixels.
  Rect WorldBounds();
  // True when the screen point (pixels, origin bottom-left) lies inside the rectangle.
  // A rectangle scaled to zero contains nothing.
  bool Contains(Vector2 screenPoint);
  // A screen point in this element's local space (canvas units relative to the pivot).
  Vector2 ScreenToLocal(Vector2 screenPoint);

  // The canvas this element belongs to, or null when there is none above it.
  Canvas* GetCanvas() const;
  // The rect transform of the parent object, or null.
  RectTransform* ParentRectTransform() const;

  // Brings the Transform and the layout into agreement (parents first). Every accessor
  // above does it.
  void UpdateLayout();
  // The same against a parent rect already laid out (the interface system's walk, which
  // goes parents first); returns the local rect.
  Rect UpdateLayout(const Rect& parentRect);

  // Changes with every setter call on any element, so that a still interface need not be
  // laid out again.
  static std::uint64_t Revision() { return revision; }

  const char* TypeName() const override { return "RectTransform"; }
  InterfaceRole InterfaceRoleOf() const override { return InterfaceRole::Layout; }

private:
  // Updates the layout of this element and its parents, returns the local rect.
  Rect Resolve();
  Vector2 AnchorReference(const Rect& parent) const;
  void RefreshParentCache() const;

  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 anchoredPosition{};
  Vector2 sizeDelta{100.0f, 100.0f};
  Vector2 lastWritten{};
  bool bound = false;

  // The parent's layout components, looked up again only when the parent changes.
  mutable std::uint64_t cachedParentId = 0;
  mutable std::size_t cachedParentComponents = 0;
  mutable RectTransform* parentRectTransform = nullptr;
  mutable Canvas* parentCanvas = nullptr;
  mutable std::size_t cachedOwnComponents = 0;
  mutable Canvas* ownCanvas = nullptr;
  static inline std::uint64_t revision = 0;
};

}  // namespace engine
