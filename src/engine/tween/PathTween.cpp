/*
 * Moves a value along a smooth curve at a pace set by the easing, however unevenly the points are
 * spaced. Begin collects the points and measures the curve into a table of running lengths;
 * Evaluate then turns eased time into a distance and looks the point up in that table, so Begin
 * has to run first.
 */
#include "engine/tween/PathTween.h"

#include <algorithm>

namespace engine {

PathTween::PathTween(Getter get, Setter set, std::vector<Vector3> pathPoints, float durationSeconds)
    : TweenCore(durationSeconds), getter(std::move(get)), setter(std::move(set)), waypoints(std::move(pathPoints)) {}

Vector3 PathTween::CatmullRom(const std::vector<Vector3>& pts, std::size_t segment, float u) {
  Vector3 p1 = pts[segment];
  Vector3 p2 = pts[segment + 1];
  // A missing neighbour at either end is extended from the segment itself, which makes a path of
  // two points a straight line: from 0 to 10, p0 is -10, p3 is 20 and u = 0.5 gives 5.
  Vector3 p0 = segment > 0 ? pts[segment - 1] : p1 * 2.0f - p2;
  Vector3 p3 = segment + 2 < pts.size() ? pts[segment + 2] : p2 * 2.0f - p1;
  float u2 = u * u;
  float u3 = u2 * u;
  return (p1 * 2.0f + (p2 - p0) * u + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * u2 +
          (p1 * 3.0f - p0 - p2 * 3.0f + p3) * u3) *
         0.5f;
}

void PathTween::Begin() {
  points.clear();
  points.push_back(getter());
  for (const Vector3& w : waypoints) {
    // A repeated point (such as the start given again) would make a segment of no length.
    if (Vector3::Distance(w, points.back()) > 1e-5f) points.push_back(w);
  }
  cumulative.assign(1, 0.0f);
  for (std::size_t s = 0; s + 1 < points.size(); ++s) {
    Vector3 previous = points[s];
    for (int k = 1; k <= kSamplesPerSegment; ++k) {
      Vector3 p = CatmullRom(points, s, static_cast<float>(k) / kSamplesPerSegment);
      cumulative.push_back(cumulative.back() + Vector3::Distance(previous, p));
      previous = p;
    }
  }
}

Vector3 PathTween::PointAtDistance(float distance) const {
  auto it = std::upper_bound(cumulative.begin(), cumulative.end(), distance);
  std::size_t sample = static_cast<std::size_t>(std::max<std::ptrdiff_t>(1, it - cumulative.begin())) - 1;
  // At the full length no entry is greater, so the index is held to the last pair to keep sample +
  // 1 inside the table.
  sample = std::min(sample, cumulative.size() - 2);
  float span = cumulative[sample + 1] - cumulative[sample];
  float within = span > 0.0f ? std::clamp((distance - cumulative[sample]) / span, 0.0f, 1.0f) : 0.0f;
  std::size_t segment = sample / kSamplesPerSegment;
  // With 16 samples per segment, sample 20 and within 0.5 give segment 1 and u = 4.5 / 16 =
  // 0.28125.
  float u = (static_cast<float>(sample % kSamplesPerSegment) + within) / kSamplesPerSegment;
  return CatmullRom(points, segment, u);
}

void PathTween::Evaluate(double p) {
  if (points.size() < 2) {
    if (!points.empty()) setter(points.back());
    return;
  }
  if (p >= 1.0) {
    setter(points.back());
    return;
  }
  float e = ApplyEase(ease, static_cast<float>(p));
  // Back and elastic curves may ask for a point before the start or past the end.
  float distance = std::clamp(e, 0.0f, 1.0f) * cumulative.back();
  setter(PointAtDistance(distance));
}

}  // namespace engine
