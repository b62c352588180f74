#pragma once
// Gentle idle motion of scenery on the home screen and the map: clouds that drift across and
// wrap around, and a mascot that sways as if waving. Runs on the frame clock.
#include "engine/scene/Component.h"

namespace KorrinMirthbay::content {

class SceneMotion : public engine::Component {
public:
  enum class Kind { Drift, Sway };
  Kind Motion = Kind::Drift;
  // Drift: canvas units per second; wraps between -Span and +Span around the start.
  float Speed = 20.0f;
  float Span = 700.0f;
  // Sway: degrees either way, and swings per second.
  float Degrees = 8.0f;
  float Rate = 1.2f;
  // Sway: swings per wave, and the rest between waves (a still picture costs no drawing).
  int Swings = 2;
  float Rest = 0.0f;

  void Update() override;
  const char* TypeName() const override { return "SceneMotion"; }

private:
  float time = 0.0f;
  float shownDegrees = 0.0f;
};

}  // namespace KorrinMirthbay::content
