#include "content/SceneMotion.h"

#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace KorrinMirthbay::content {

void SceneMotion::Update() {
  const float dt = engine::Time::DeltaTime();
  time += dt;
  engine::Transform& t = Owner().GetTransform();
  if (Motion == Kind::Drift) {
    engine::Vector3 p = t.LocalPosition();
    p.x += Speed * dt;
    if (p.x > Span) p.x -= 2.0f * Span;
    t.SetLocalPosition(p);
  } else {
    // A wave of a few swings, then a rest; the angle moves in half-degree steps so that the
    // picture is redrawn only when it visibly turns.
    const float wave = static_cast<float>(Swings) / Rate;
    const float phase = std::fmod(time, wave + Rest);
    const float degrees = phase < wave ? Degrees * std::sin(phase * Rate * 6.2831853f) : 0.0f;
    const float stepped = std::round(degrees * 2.0f) * 0.5f;
    if (stepped != shownDegrees) {
      shownDegrees = stepped;
      t.SetLocalRotation(stepped);
    }
  }
}

}  // namespace KorrinMirthbay::content
