#pragma once
// A tween that moves a value by an offset that follows a shape over time (a punch, a
// shake) and returns to zero at the end. Only the change of the offset is applied each
// step, so it adds up with whatever else moves the same value.
#include <functional>

#include "engine/platform/Math.h"
#include "engine/tween/TweenCore.h"

namespace engine {

class OffsetTween : public TweenCore {
public:
  using Shape = std::function<Vector3(float)>;  // offset at eased time 0..1; zero at 0 and 1
  using Apply = std::function<void(Vector3)>;   // adds a change to the animated value

  OffsetTween(Shape offsetShape, Apply addChange, float durationSeconds);

protected:
  void Begin() override;
  void Evaluate(double p) override;

private:
  Shape shape;
  Apply add;
  Vector3 applied{};
};

}  // namespace engine
