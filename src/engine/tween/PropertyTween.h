#pragma once
// A tween of one value read and written through a getter and a setter. Absolute tweens
// interpolate from the value found when they start; relative tweens add the change of each
// step to whatever the value is now, so tweens from several sources on one value add up.
#include <functional>
#include <utility>

#include "engine/platform/Math.h"
#include "engine/tween/TweenCore.h"

namespace engine {

// Arithmetic the tweened value types need; colours blend per channel.
namespace tweenmath {
inline float Add(float a, float b) { return a + b; }
inline float Sub(float a, float b) { return a - b; }
inline float Mul(float a, float s) { return a * s; }
inline Vector2 Add(Vector2 a, Vector2 b) { return a + b; }
inline Vector2 Sub(Vector2 a, Vector2 b) { return a - b; }
inline Vector2 Mul(Vector2 a, float s) { return a * s; }
inline Vector3 Add(Vector3 a, Vector3 b) { return a + b; }
inline Vector3 Sub(Vector3 a, Vector3 b) { return a - b; }
inline Vector3 Mul(Vector3 a, float s) { return a * s; }
inline Color Add(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
inline Color Sub(Color a, Color b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }
inline Color Mul(Color a, float s) { return {a.r * s, a.g * s, a.b * s, a.a * s}; }
}  // namespace tweenmath

template <class T>
class PropertyTween : public TweenCore {
public:
  using Getter = std::function<T()>;
  using Setter = std::function<void(T)>;

  PropertyTween(Getter get, Setter set, T endValue, float durationSeconds)
      : TweenCore(durationSeconds), getter(std::move(get)), setter(std::move(set)), end(endValue) {}

protected:
  void Begin() override {
    start = getter();
    change = relative ? end : tweenmath::Sub(end, start);
    last = end;
    carry = T{};
    applied = 0.0f;
  }

  void Evaluate(double p) override {
    float e = ApplyEase(ease, static_cast<float>(p));
    if (relative) {
      // Only this step's share of the change, on top of what others did to the value. What
      // rounding (or a world-to-local conversion) lost is carried into the next step, so a
      // move there and back returns to where it began.
      T wanted = tweenmath::Add(tweenmath::Mul(change, e - applied), carry);
      T before = getter();
      setter(tweenmath::Add(before, wanted));
      carry = tweenmath::Sub(wanted, tweenmath::Sub(getter(), before));
    } else if (p >= 1.0f) {
      setter(last);  // exactly the end value, never a rounding error past it
    } else {
      setter(tweenmath::Add(start, tweenmath::Mul(change, e)));
    }
    applied = e;
  }

  void OnLoopStart(int /*loop*/) override {
    if (loopType != LoopType::Incremental) return;
    if (relative) {
      applied = 0.0f;  // keep going from where the last loop left the value
      carry = T{};
    } else {
      start = last;
      last = tweenmath::Add(last, change);
    }
  }

private:
  Getter getter;
  Setter setter;
  T end;
  T start{};
  T change{};
  T last{};
  T carry{};
  float applied = 0.0f;
};

}  // namespace engine
