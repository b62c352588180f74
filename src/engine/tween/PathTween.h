#pragma once
// A tween along a smooth curve from the value found at the start through each point in
// turn (uniform Catmull-Rom), travelled at an even speed: distance along the curve follows
// the easing, so the object passes every point on its way and stops on the last.
#include <functional>
#include <vector>

#include "engine/platform/Math.h"
#include "engine/tween/TweenCore.h"

namespace engine {

class PathTween : public TweenCore {
public:
  using Getter = std::function<Vector3()>;
  using Setter = std::function<void(Vector3)>;

  PathTween(Getter get, Setter set, std::vector<Vector3> waypoints, float durationSeconds);

  // Point of the curve through points at parameter u of segment (from points[segment] to
  // points[segment + 1], u in 0..1); the ends are extended straight.
  static Vector3 CatmullRom(const std::vector<Vector3>& points, std::size_t segment, float u);

protected:
  void Begin() override;
  void Evaluate(double p) override;

private:
  static constexpr int kSamplesPerSegment = 16;
  Vector3 PointAtDistance(float distance) const;

  Getter getter;
  Setter setter;
  std::vector<Vector3> waypoints;
  std::vector<Vector3> points;    // start value, then the waypoints
  std::vector<float> cumulative;  // curve length up to each sample
};

}  // namespace engine
