/*
 * Simulates a shot step by step and answers where a given distance along it falls. Trace records
 * the corners, and PointAt walks the legs between them. Both are pure functions of their
 * arguments.
 */
#include "play/ShotPath.h"

namespace KorrinMirthbay {

namespace {

bool Reaches(engine::Vector2 at, float radius, const std::vector<ShotPath::Circle>& stops) {
  for (const ShotPath::Circle& stop : stops) {
    const float reach = radius + stop.Radius;
    // Squared lengths avoid a square root; circles that merely touch do not count.
    if ((at - stop.Centre).SqrMagnitude() < reach * reach) return true;
  }
  return false;
}

}  // namespace

std::vector<engine::Vector2> ShotPath::Trace(const Flight& flight, const std::vector<Circle>& stops) {
  std::vector<engine::Vector2> path{flight.Origin};
  // Without movement the path is the origin alone, and PointAt reports any distance as beyond its
  // end.
  if (flight.Direction.SqrMagnitude() <= 1e-24f || flight.StepDistance <= 0.0f) return path;
  // Steps as the flight makes them: the same direction vector added each step, flipped across
  // at a side after the step that left it.
  engine::Vector2 dir = flight.Direction.Normalized();
  engine::Vector2 at = flight.Origin;
  for (int step = 0; step < MaxSteps; ++step) {
    at += dir * flight.StepDistance;
    // With RightX 3 and HalfWidth 0.3, a step to x = 2.8 puts the edge at 3.1, so the shot turns
    // there.
    const bool inside = flight.LeftX < at.x - flight.HalfWidth && at.x + flight.HalfWidth < flight.RightX;
    if (!inside) {
      dir.x = -dir.x;
      path.push_back(at);
    }
    if (Reaches(at, flight.ShotRadius, stops)) break;
  }
  path.push_back(at);
  return path;
}

engine::Vector2 ShotPath::PointAt(const std::vector<engine::Vector2>& path, float s, bool& beyondEnd) {
  beyondEnd = false;
  if (path.empty()) return {};
  for (std::size_t i = 1; i < path.size(); ++i) {
    const engine::Vector2 leg = path[i] - path[i - 1];
    const float legLength = leg.Magnitude();
    // A turn that also ends the flight is stored twice; the zero test avoids dividing by that
    // empty leg.
    if (s <= legLength) return legLength > 0.0f ? path[i - 1] + leg * (s / legLength) : path[i - 1];
    s -= legLength;
  }
  beyondEnd = true;
  return path.back();
}

}  // namespace KorrinMirthbay
