#pragma once
// Ready-made poses for Animator states: functions of normalized time t (0..1) applied to
// the object. Each takes the values it animates between, so a state restores its object
// exactly at its ends (a pop or a squash is back at rest at t = 1).
#include <functional>
#include <type_traits>

#include "engine/platform/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"

namespace engine {

class AnimatorClips {
public:
  using Pose = std::function<void(GameObject& object, float t)>;

  // Grows by amount (0.2 = 20 %) and back: a press or an achievement pop.
  static Pose ScalePop(Vector3 rest, float amount);
  // Flattens by amount and back, widening a little: a blink.
  static Pose Squash(Vector3 rest, float amount);
  // Local scale from one value to another: a popup closing to 0.
  static Pose ScaleTo(Vector3 from, Vector3 to, Ease ease = Ease::InBack);
  static Pose MoveLocal(Vector3 from, Vector3 to, Ease ease = Ease::OutQuad);
  static Pose RotateLocal(float fromDegrees, float toDegrees, Ease ease = Ease::Linear);
  // Alpha of the object's colour holder of type T (SpriteRenderer, Image, Text).
  template <ColorHolder T>
  static Pose Fade(float from, float to, Ease ease = Ease::Linear);
  // Both poses at once (scale and fade of a closing popup).
  static Pose Both(Pose first, Pose second);
};

template <ColorHolder T>
AnimatorClips::Pose AnimatorClips::Fade(float from, float to, Ease ease) {
  return [from, to, ease](GameObject& object, float t) {
    if (T* holder = object.GetComponent<T>()) {
      holder->SetColor(static_cast<Color>(holder->GetColor()).WithAlpha(math::Lerp(from, to, ApplyEase(ease, t))));
    }
  };
}

}  // namespace engine
