#pragma once
// The path a shot will fly, traced with the flight's own rules, so that an aim indicator shows
// where the shot really goes: steps of its speed times the physics step from the launch point,
// turned back once its edge has left the screen's sides, and ended by the first circle (a board
// piece's trigger, the strip above the top row) that its own trigger reaches.
#include <vector>

#include "engine/Math.h"

namespace KorrinMirthbay {

class ShotPath {
public:
  ShotPath() = delete;

  // A longer flight is cut off there (a shot aimed nowhere never ends otherwise).
  static constexpr int MaxSteps = 4000;

  struct Flight {
    engine::Vector2 Origin;
    engine::Vector2 Direction;  // as the shot is given it; Trace normalises it
    float StepDistance = 0.0f;  // speed x physics step
    float ShotRadius = 0.0f;    // the shot's trigger
    float HalfWidth = 0.0f;     // the shot's picture, which the side rule tests
    float LeftX = 0.0f;
    float RightX = 0.0f;
  };
  struct Circle {
    engine::Vector2 Centre;
    float Radius = 0.0f;
  };

  // The path's corners: the origin, every turn at a side, and where the flight ends.
  static std::vector<engine::Vector2> Trace(const Flight& flight, const std::vector<Circle>& stops);
  // The point at distance s along the path; the path's end beyond it.
  static engine::Vector2 PointAt(const std::vector<engine::Vector2>& path, float s, bool& beyondEnd);
};

}  // namespace KorrinMirthbay
