#pragma once
// The one clock of the game. Time is kept as integer nanoseconds so that adding 1/60 s
// every frame never drifts; the float views are derived from it.
#include <chrono>
#include <cstdint>
#include <ctime>

namespace engine {

class Clock {
public:
  static constexpr double kFixedDeltaTime = 0.02;
  static constexpr std::int64_t kFixedStepNanos = 20'000'000;

  // Advances game time by one frame of dt seconds (negative dt counts as 0).
  void Advance(float dt);
  void Reset();

  float DeltaTime() const { return deltaTime; }
  float FixedDeltaTime() const { return static_cast<float>(kFixedDeltaTime); }
  double Time() const { return static_cast<double>(nanos) * 1e-9; }
  std::int64_t TimeNanos() const { return nanos; }
  std::int64_t FrameCount() const { return frameCount; }
  // Real time since the clock was made; unaffected by how frames are stepped.
  double RealtimeSinceStartup() const;
  // Scale applied to every frame's dt (1 = normal speed, 0 = paused game time).
  void SetTimeScale(float scale) { timeScale = scale < 0.0f ? 0.0f : scale; }
  float TimeScale() const { return timeScale; }

  // Local wall-clock date and time; tests may replace the source.
  using NowFunction = std::chrono::system_clock::time_point (*)();
  static std::chrono::system_clock::time_point Now();
  static void SetNowFunction(NowFunction function);
  // Shifts every reading of Now by a fixed amount (for trying out the real-time life clock
  // across a closed game); 0 by default.
  static void SetNowOffset(std::chrono::seconds offset);
  static std::chrono::seconds NowOffset();

  // Fixed steps that became due during the last Advance, consumed by the engine.
  int TakeDueFixedSteps();

private:
  std::int64_t nanos = 0;
  std::int64_t fixedAccumulator = 0;
  std::int64_t frameCount = 0;
  float deltaTime = 0.0f;
  float timeScale = 1.0f;
  std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
};

}  // namespace engine
