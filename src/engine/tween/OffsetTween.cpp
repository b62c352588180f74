#include "engine/tween/OffsetTween.h"

namespace engine {

OffsetTween::OffsetTween(Shape offsetShape, Apply addChange, float durationSeconds)
    : TweenCore(durationSeconds), shape(std::move(offsetShape)), add(std::move(addChange)) {
  ease = Ease::Linear;
}

void OffsetTween::Begin() { applied = {}; }

void OffsetTween::Evaluate(double p) {
  float e = ApplyEase(ease, static_cast<float>(p));
  // The shapes come back to zero at both ends; make that exact so nothing is left over.
  Vector3 offset = (e <= 0.0f || e >= 1.0f) ? Vector3{} : shape(e);
  add(offset - applied);
  applied = offset;
}

}  // namespace engine
