/*
 * Steps game time in whole nanoseconds; real and wall-clock time are read apart from it. Advance
 * adds each step both to the game time and to an accumulator that TakeDueFixedSteps drains. The
 * wall-clock source and offset are shared by all clocks, so Reset leaves them alone.
 */
#include "engine/time/Clock.h"

#include <cmath>

namespace engine {

namespace {
Clock::NowFunction nowFunction = nullptr;
std::chrono::seconds nowOffset{0};
}  // namespace

void Clock::Advance(float dt) {
  // The negated test also turns NaN into 0.
  if (!(dt > 0.0f)) dt = 0.0f;
  dt *= timeScale;
  std::int64_t step = std::llround(static_cast<double>(dt) * 1e9);
  nanos += step;
  fixedAccumulator += step;
  deltaTime = dt;
  ++frameCount;
}

void Clock::Reset() {
  nanos = 0;
  fixedAccumulator = 0;
  frameCount = 0;
  deltaTime = 0.0f;
  start = std::chrono::steady_clock::now();
}

int Clock::TakeDueFixedSteps() {
  // A small tolerance keeps a frame of exactly 0.02 s from missing its step to rounding.
  constexpr std::int64_t kTolerance = 1000;
  int steps = 0;
  // The remainder carries over: 50 ms gives 2 steps and leaves 10 ms.
  while (fixedAccumulator + kTolerance >= kFixedStepNanos) {
    fixedAccumulator -= kFixedStepNanos;
    ++steps;
  }
  return steps;
}

double Clock::RealtimeSinceStartup() const {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

std::chrono::system_clock::time_point Clock::Now() {
  return (nowFunction ? nowFunction() : std::chrono::system_clock::now()) + nowOffset;
}

void Clock::SetNowFunction(NowFunction function) { nowFunction = function; }

void Clock::SetNowOffset(std::chrono::seconds offset) { nowOffset = offset; }

std::chrono::seconds Clock::NowOffset() { return nowOffset; }

}  // namespace engine
