#pragma once
// Tracks whether its object's renderer is inside a camera's view; board pieces read it.
#include "engine/scene/Component.h"

namespace KorrinMirthbay {

class UpdateVisibility : public engine::Component {
public:
  bool Visible() const { return visible; }
  void OnBecameVisible() override { visible = true; }
  void OnBecameInvisible() override { visible = false; }
  const char* TypeName() const override { return "UpdateVisibility"; }

private:
  bool visible = false;
};

}  // namespace KorrinMirthbay
