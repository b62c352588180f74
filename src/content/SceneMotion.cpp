#include "content/SceneMotion.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Time.h"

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
    t.SetLocalRotation(Degrees * std::sin(time * Rate * 6.2831853f));
  }
}

}  // namespace KorrinMirthbay::content
