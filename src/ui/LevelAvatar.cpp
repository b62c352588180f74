/*
 * Bobs the avatar by adding a sine step to its height.
 */
#include "ui/LevelAvatar.h"

#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace KorrinMirthbay {

void LevelAvatar::Update() {
  if (!floating) return;
  const float dt = engine::Time::DeltaTime();
  engine::Transform& transform = Owner().GetTransform();
  engine::Vector3 p = transform.LocalPosition();
  p.y += 0.002f * UnitsPerWorldUnit * std::sin(runningTime + dt);
  transform.SetLocalPosition(p);
  // The phase gains 2 radians per second, so a bob takes about 3.1 seconds.
  runningTime += 2.0f * dt;
}

}  // namespace KorrinMirthbay
