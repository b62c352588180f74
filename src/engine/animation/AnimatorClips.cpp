/*
 * Builds pose functions for animator states: each factory copies its values into a lambda that
 * writes absolute transform values for a given normalized time. Nothing is read back from the
 * object or accumulated, so a pose can be applied at any t, repeatedly or out of order, with the
 * same result.
 */
#include "engine/animation/AnimatorClips.h"

#include <cmath>

namespace engine {

AnimatorClips::Pose AnimatorClips::ScalePop(Vector3 rest, float amount) {
  return [rest, amount](GameObject& object, float t) {
    float s = (t <= 0.0f || t >= 1.0f) ? 0.0f : amount * std::sin(math::kPi * t);  // exactly at rest at the ends
    object.GetTransform().SetLocalScale(rest * (1.0f + s));
  };
}

AnimatorClips::Pose AnimatorClips::Squash(Vector3 rest, float amount) {
  return [rest, amount](GameObject& object, float t) {
    float s = (t <= 0.0f || t >= 1.0f) ? 0.0f : amount * std::sin(math::kPi * t);
    // With amount 0.3 at t = 0.5 the sine is 1, so x is 1.15 and y 0.7 times rest.
    object.GetTransform().SetLocalScale({rest.x * (1.0f + 0.5f * s), rest.y * (1.0f - s), rest.z});
  };
}

AnimatorClips::Pose AnimatorClips::ScaleTo(Vector3 from, Vector3 to, Ease ease) {
  return [from, to, ease](GameObject& object, float t) {
    // From t = 1 on, the target itself is written, so rounding in the easing or the lerp leaves no
    // residue.
    object.GetTransform().SetLocalScale(t >= 1.0f ? to : Vector3::Lerp(from, to, ApplyEase(ease, t)));
  };
}

AnimatorClips::Pose AnimatorClips::MoveLocal(Vector3 from, Vector3 to, Ease ease) {
  return [from, to, ease](GameObject& object, float t) {
    object.GetTransform().SetLocalPosition(t >= 1.0f ? to : Vector3::Lerp(from, to, ApplyEase(ease, t)));
  };
}

AnimatorClips::Pose AnimatorClips::RotateLocal(float fromDegrees, float toDegrees, Ease ease) {
  return [fromDegrees, toDegrees, ease](GameObject& object, float t) {
    object.GetTransform().SetLocalRotation(t >= 1.0f ? toDegrees
                                                     : math::Lerp(fromDegrees, toDegrees, ApplyEase(ease, t)));
  };
}

AnimatorClips::Pose AnimatorClips::Both(Pose first, Pose second) {
  return [first = std::move(first), second = std::move(second)](GameObject& object, float t) {
    // Calling an empty std::function throws, so either pose may be left out.
    if (first) first(object, t);
    if (second) second(object, t);
  };
}

}  // namespace engine
