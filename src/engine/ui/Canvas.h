#pragma once
// A screen-space interface root. Its children are laid out in canvas units: the reference
// resolution (1080 x 1920) scaled to the screen by ScaleFactor(). The canvas drives its own
// Transform (centre of the screen, uniform scale), so the world positions and world corners
// of every element below it are screen pixels, origin bottom-left, y up.
// Put canvases on root objects: the placement of a parent would be ignored.
#include "engine/platform/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class Canvas : public Component {
public:
  // How the reference resolution maps onto screens of another shape.
  enum class ScreenMatchMode {
    MatchWidthOrHeight,  // blend of the width and height ratios (logarithmic), by MatchWidthOrHeight
    Expand,              // the whole reference area stays visible; the canvas grows on one axis
    Shrink,              // the reference area fills the screen; it is cropped on one axis
  };

  Vector2 ReferenceResolution{1080.0f, 1920.0f};
  ScreenMatchMode MatchMode = ScreenMatchMode::Expand;
  // 0 matches the width, 1 the height; used by MatchWidthOrHeight.
  float MatchWidthOrHeight = 0.5f;

  int SortingOrder() const { return sortingOrder; }
  // Higher orders draw later, above lower ones; equal orders draw in the order enabled.
  void SetSortingOrder(int order) { sortingOrder = order; }

  // Screen pixels per canvas unit for the engine's current screen.
  float ScaleFactor() const;
  static float ScaleFactorFor(Vector2 reference, ScreenMatchMode mode, float match, Vector2 screen);
  // The canvas's extent in canvas units (screen size / scale).
  Vector2 Size() const;
  // The canvas rectangle relative to its centre (its pivot), in canvas units.
  Rect LocalRect() const;

  // Screen pixels (origin bottom-left) to canvas units measured from the canvas's
  // bottom-left corner, and back.
  Vector2 ScreenToCanvas(Vector2 screenPoint) const;
  Vector2 CanvasToScreen(Vector2 canvasPoint) const;

  // Places the canvas's Transform for the current screen; called before every layout use.
  void ApplyToTransform();

  void OnEnable() override;
  void OnDisable() override;
  const char* TypeName() const override { return "Canvas"; }
  InterfaceRole InterfaceRoleOf() const override { return InterfaceRole::Canvas; }

private:
  Vector2 ScreenSize() const;
  int sortingOrder = 0;
};

}  // namespace engine
