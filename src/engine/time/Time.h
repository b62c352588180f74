#pragma once
// The game's view of the engine clock. Everything timed reads these, never the wall clock.
#include <chrono>
#include <cstdint>

namespace engine {

class Time {
public:
  static float DeltaTime();
  static float FixedDeltaTime();
  static double Now();  // game time since start, seconds
  static double RealtimeSinceStartup();
  static std::int64_t FrameCount();
  static std::chrono::system_clock::time_point LocalNow();
};

}  // namespace engine
