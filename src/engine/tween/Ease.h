#pragma once
// Easing curves: each maps normalized time 0..1 to progress, 0 at the start and exactly 1 at
// the end. The Back and Elastic curves swing beyond 0..1 on the way, by design.
namespace engine {

enum class Ease {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InSine,
  OutSine,
  InOutSine,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
};

// Progress of the curve at normalized time t; t is clamped to 0..1.
float ApplyEase(Ease ease, float t);
// The curve's name as written above ("OutQuad"), for logs and tests.
const char* EaseName(Ease ease);

}  // namespace engine
