#pragma once
// Keeps a world object (particles, a glow) under an interface element: at the world point
// below the centre of the element's rectangle. Moves only when that point changes.
#include "engine/platform/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class RectTransform;
}

namespace KorrinMirthbay::content {

class FollowRect : public engine::Component {
public:
  engine::RectTransform* Target = nullptr;
  float Depth = 0.0f;

  void Start() override { Follow(); }
  void Update() override { Follow(); }
  void Follow();
  const char* TypeName() const override { return "FollowRect"; }
};

}  // namespace KorrinMirthbay::content
