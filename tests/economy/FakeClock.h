#pragma once
// A wall clock that tests set and move by hand; installing it returns a guard that puts the
// real clock back.
#include <chrono>

#include "engine/time/Clock.h"

namespace KorrinMirthbay::testing {

class FakeClock {
public:
  FakeClock() {
    Now() = std::chrono::system_clock::time_point(std::chrono::hours(24 * 365 * 56));
    engine::Clock::SetNowFunction([] { return Now(); });
  }
  ~FakeClock() { engine::Clock::SetNowFunction(nullptr); }
  FakeClock(const FakeClock&) = delete;
  FakeClock& operator=(const FakeClock&) = delete;

  static std::chrono::system_clock::time_point& Now() {
    static std::chrono::system_clock::time_point now;
    return now;
  }
  void Advance(std::chrono::seconds by) { Now() += by; }
};

}  // namespace KorrinMirthbay::testing
