#pragma once
// The stored form of the moment the next life is due: the decimal text of a signed 64-bit
// number whose bits 0-61 count 100-ns ticks since 0001-01-01 00:00:00 UTC and whose bit 63
// marks a local time (so the text is negative). The moment is an instant: a change of time zone
// does not move it.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/store/KeyValueStore.h"
#include "engine/store/Prefs.h"

namespace KorrinMirthbay {

class NextLifeTime {
public:
  NextLifeTime() = delete;

  using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
  using Moment = std::chrono::time_point<std::chrono::system_clock, Ticks>;

  // Ticks from 0001-01-01 to 1970-01-01, and the last tick of 9999-12-31.
  static constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;
  static constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999;

  static std::int64_t ToTicks(Moment moment);
  static Moment FromTicks(std::int64_t ticks);

  // Moments before year 1 or after year 9999 are clamped into that range.
  static std::string Encode(Moment moment);
  // None for text that is not the decimal form of a valid moment.
  static std::optional<Moment> Decode(std::string_view text);

  // The stored due moment; none when absent, and none with a warning in the log when the
  // stored text is not a valid moment (it is then treated as absent).
  static std::optional<Moment> Read(const engine::KeyValueStore& store = engine::Prefs::Store());
  static void Write(Moment moment, engine::KeyValueStore& store = engine::Prefs::Store());
};

}  // namespace KorrinMirthbay
