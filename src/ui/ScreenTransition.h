#pragma once
// Placed on buttons and popups that change scene: fades to Color and loads Scene.
#include <string>

#include "engine/platform/Math.h"
#include "engine/scene/Component.h"

namespace KorrinMirthbay {

class ScreenTransition : public engine::Component {
public:
  std::string Scene = "<Insert scene name>";
  float Duration = 1.0f;
  engine::Color Color = engine::Color::Black();

  void PerformTransition();
  const char* TypeName() const override { return "ScreenTransition"; }
};

}  // namespace KorrinMirthbay
