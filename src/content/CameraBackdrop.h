#pragma once
// Keeps a world object fitted to the main camera's view: the sky fills it, the ground sits on
// its bottom edge, the side walls stand just outside its left and right edges. It refits only
// when the view changes, so a still screen stays still.
#include "engine/platform/Math.h"
#include "engine/scene/Component.h"

namespace KorrinMirthbay::content {

class CameraBackdrop : public engine::Component {
public:
  enum class Fit { Fill, Bottom, LeftWall, RightWall, ViewPoint };
  Fit Mode = Fit::Fill;
  // Bottom fit: fraction of the view height the sprite covers.
  float HeightFraction = 0.25f;
  // Walls: radius of the wall's circle; its edge is the view's edge.
  float WallRadius = 100.0f;
  // ViewPoint: where in the view (0..1 on each axis) the object sits, keeping its own scale.
  engine::Vector2 ViewAnchor{0.5f, 0.5f};

  void Start() override;
  void Update() override { Refit(); }
  void Refit();
  const char* TypeName() const override { return "CameraBackdrop"; }

private:
  engine::Rect lastView{};
};

}  // namespace KorrinMirthbay::content
