/*
 * Turns a progress from 0 to 1 into an eased one. ApplyEase pins both ends and hands the range
 * between to Curve, which picks the formula. Many curves are built from another: an Out curve is
 * its In curve turned about the middle, and InOut joins two half-size copies. Back and Elastic
 * curves leave the range 0 to 1 on the way, so users of the result must accept such values.
 */
#include "engine/tween/Ease.h"

#include <cmath>

#include "engine/platform/Math.h"

namespace engine {
namespace {

constexpr float kBack = 1.70158f;
// InOut halves the curve it is given, so a stronger factor is needed to keep the same overshoot:
// InBack and InOutBack both dip to about -0.1.
constexpr float kBackInOut = kBack * 1.525f;
constexpr float kElasticPeriod = 0.3f;

// Four parabolas of the same steepness, each shifted to its own low point (0, 0.75, 0.9375,
// 0.984375). As n is d squared, neighbours meet at exactly 1: at t = 2 / d the second gives 0.25 +
// 0.75 and the third 0.0625 + 0.9375.
float OutBounce(float t) {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1.0f / d) return n * t * t;
  if (t < 2.0f / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// A fading sine around 1. The shift by a quarter period makes the sine -1 at t = 0, so the curve
// starts at 0. At t = 1 it gives about 1.0005, which is why ApplyEase pins the end.
float OutElastic(float t) {
  constexpr float c = 2.0f * math::kPi / kElasticPeriod;
  return std::pow(2.0f, -10.0f * t) * std::sin((t - kElasticPeriod / 4.0f) * c) + 1.0f;
}

float InOutElastic(float t) {
  constexpr float period = kElasticPeriod * 1.5f;
  constexpr float c = 2.0f * math::kPi / period;
  // At t = 0.5 the sine is -1, so both branches give 0.5 and the halves join without a jump.
  float s = (2.0f * t - 1.0f - period / 4.0f) * c;
  if (t < 0.5f) return -0.5f * std::pow(2.0f, 20.0f * t - 10.0f) * std::sin(s);
  return 0.5f * std::pow(2.0f, -20.0f * t + 10.0f) * std::sin(s) + 1.0f;
}

// The "In" curve mirrored: InOut runs In for the first half and Out for the second.
template <class F>
float InOut(F in, float t) {
  // With a square as the In curve, t = 0.25 gives 0.5 * 0.25 = 0.125 and t = 0.75 gives 1 - 0.125
  // = 0.875.
  return t < 0.5f ? 0.5f * in(2.0f * t) : 1.0f - 0.5f * in(2.0f - 2.0f * t);
}

float Power(float t, int n) {
  float r = 1.0f;
  for (int i = 0; i < n; ++i) r *= t;
  return r;
}

float InPower(int n, float t) { return Power(t, n); }
float OutPower(int n, float t) { return 1.0f - Power(1.0f - t, n); }

float Curve(Ease ease, float t) {
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return InPower(2, t);
    case Ease::OutQuad: return OutPower(2, t);
    case Ease::InOutQuad: return InOut([](float x) { return Power(x, 2); }, t);
    case Ease::InCubic: return InPower(3, t);
    case Ease::OutCubic: return OutPower(3, t);
    case Ease::InOutCubic: return InOut([](float x) { return Power(x, 3); }, t);
    case Ease::InQuart: return InPower(4, t);
    case Ease::OutQuart: return OutPower(4, t);
    case Ease::InOutQuart: return InOut([](float x) { return Power(x, 4); }, t);
    case Ease::InQuint: return InPower(5, t);
    case Ease::OutQuint: return OutPower(5, t);
    case Ease::InOutQuint: return InOut([](float x) { return Power(x, 5); }, t);
    case Ease::InSine: return 1.0f - std::cos(t * math::kPi / 2.0f);
    case Ease::OutSine: return std::sin(t * math::kPi / 2.0f);
    case Ease::InOutSine: return -0.5f * (std::cos(math::kPi * t) - 1.0f);
    // Starts near 0.001 (2 to the power -10) and not at 0; the pinned ends hide that small jump.
    case Ease::InExpo: return std::pow(2.0f, 10.0f * (t - 1.0f));
    case Ease::OutExpo: return 1.0f - std::pow(2.0f, -10.0f * t);
    case Ease::InOutExpo: return InOut([](float x) { return std::pow(2.0f, 10.0f * (x - 1.0f)); }, t);
    // The root needs t within -1 to 1, which holds because ApplyEase lets only values between 0
    // and 1 through.
    case Ease::InCirc: return 1.0f - std::sqrt(1.0f - t * t);
    case Ease::OutCirc: return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
    case Ease::InOutCirc: return InOut([](float x) { return 1.0f - std::sqrt(1.0f - x * x); }, t);
    case Ease::InBack: return t * t * ((kBack + 1.0f) * t - kBack);
    case Ease::OutBack: {
      float u = t - 1.0f;
      // This is 1 - InBack(1 - t) written out with u = t - 1.
      return u * u * ((kBack + 1.0f) * u + kBack) + 1.0f;
    }
    case Ease::InOutBack: return InOut([](float x) { return x * x * ((kBackInOut + 1.0f) * x - kBackInOut); }, t);
    case Ease::InElastic: return 1.0f - OutElastic(1.0f - t);
    case Ease::OutElastic: return OutElastic(t);
    case Ease::InOutElastic: return InOutElastic(t);
    case Ease::InBounce: return 1.0f - OutBounce(1.0f - t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce: return InOut([](float x) { return 1.0f - OutBounce(1.0f - x); }, t);
  }
  // Reached only by a value that is none of the cases; it then moves linearly.
  return t;
}

}  // namespace

// NaN fails the first test as well and gives 0, so it never reaches the formulas.
float ApplyEase(Ease ease, float t) {
  // The end points are exact for every curve, whatever rounding the formulas have.
  if (!(t > 0.0f)) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  return Curve(ease, t);
}

// Returns string literals, so the pointer stays valid for the whole run; a new curve needs a case
// both here and in Curve.
const char* EaseName(Ease ease) {
  switch (ease) {
    case Ease::Linear: return "Linear";
    case Ease::InQuad: return "InQuad";
    case Ease::OutQuad: return "OutQuad";
    case Ease::InOutQuad: return "InOutQuad";
    case Ease::InCubic: return "InCubic";
    case Ease::OutCubic: return "OutCubic";
    case Ease::InOutCubic: return "InOutCubic";
    case Ease::InQuart: return "InQuart";
    case Ease::OutQuart: return "OutQuart";
    case Ease::InOutQuart: return "InOutQuart";
    case Ease::InQuint: return "InQuint";
    case Ease::OutQuint: return "OutQuint";
    case Ease::InOutQuint: return "InOutQuint";
    case Ease::InSine: return "InSine";
    case Ease::OutSine: return "OutSine";
    case Ease::InOutSine: return "InOutSine";
    case Ease::InExpo: return "InExpo";
    case Ease::OutExpo: return "OutExpo";
    case Ease::InOutExpo: return "InOutExpo";
    case Ease::InCirc: return "InCirc";
    case Ease::OutCirc: return "OutCirc";
    case Ease::InOutCirc: return "InOutCirc";
    case Ease::InBack: return "InBack";
    case Ease::OutBack: return "OutBack";
    case Ease::InOutBack: return "InOutBack";
    case Ease::InElastic: return "InElastic";
    case Ease::OutElastic: return "OutElastic";
    case Ease::InOutElastic: return "InOutElastic";
    case Ease::InBounce: return "InBounce";
    case Ease::OutBounce: return "OutBounce";
    case Ease::InOutBounce: return "InOutBounce";
  }
  return "?";
}

}  // namespace engine
