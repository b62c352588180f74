/*
 * Converts between a clock moment and the text kept in the progress store. Writing clamps the
 * moment, sets the local flag and prints the bits as a signed number; reading checks the text,
 * strips the flags and shifts the ticks back to the Unix epoch.
 */
#include "core/NextLifeTime.h"

#include <algorithm>
#include <charconv>

#include "core/ProgressKeys.h"
#include "engine/platform/Log.h"

namespace KorrinMirthbay {

namespace {
constexpr std::uint64_t kLocalFlag = std::uint64_t{1} << 63;
constexpr std::uint64_t kUtcFlag = std::uint64_t{1} << 62;
// Bits 0-61. kMaxTicks is below bit 62, so a clamped tick count never reaches the flags.
constexpr std::uint64_t kTicksMask = kUtcFlag - 1;
}  // namespace

std::int64_t NextLifeTime::ToTicks(Moment moment) { return moment.time_since_epoch().count() + kUnixEpochTicks; }

NextLifeTime::Moment NextLifeTime::FromTicks(std::int64_t ticks) { return Moment(Ticks(ticks - kUnixEpochTicks)); }

std::string NextLifeTime::Encode(Moment moment) {
  const std::int64_t ticks = std::clamp<std::int64_t>(ToTicks(moment), 0, kMaxTicks);
  // For 1970-01-01 00:00 UTC the ticks are 621355968000000000, and with bit 63 set the text
  // becomes -8602016068854775808.
  const std::uint64_t bits = static_cast<std::uint64_t>(ticks) | kLocalFlag;
  return std::to_string(static_cast<std::int64_t>(bits));
}

std::optional<NextLifeTime::Moment> NextLifeTime::Decode(std::string_view text) {
  // Optional leading minus, then digits, nothing else.
  std::string_view digits = text.substr(!text.empty() && text.front() == '-' ? 1 : 0);
  if (digits.empty() || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return std::nullopt;
  }
  std::int64_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Digits alone do not suffice: a number too large for 64 signed bits, such as
  // 9223372036854775808, fails here.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  const auto bits = static_cast<std::uint64_t>(value);
  // Both flags at once marks no kind of time at all.
  if ((bits & kLocalFlag) != 0 && (bits & kUtcFlag) != 0) return std::nullopt;
  // The flag is dropped without shifting the ticks, so local, UTC and unflagged values with equal
  // ticks give the same moment.
  const auto ticks = static_cast<std::int64_t>(bits & kTicksMask);
  if (ticks > kMaxTicks) return std::nullopt;
  return FromTicks(ticks);
}

std::optional<NextLifeTime::Moment> NextLifeTime::Read(const engine::KeyValueStore& store) {
  const StringKey key = ProgressKeys::NextLifeTime();
  if (!key.Exists(store)) return std::nullopt;
  const std::string text = key.Get(store);
  std::optional<Moment> moment = Decode(text);
  if (!moment) {
    // Shortened so that a damaged, very long value cannot flood the log.
    const std::string shown = text.size() > 40 ? text.substr(0, 40) + "..." : text;
    engine::Log::Warning("Ignoring " + key.Name() + ": '" + shown + "' is not a stored time");
  }
  return moment;
}

void NextLifeTime::Write(Moment moment, engine::KeyValueStore& store) {
  ProgressKeys::NextLifeTime().Set(Encode(moment), store);
}

}  // namespace KorrinMirthbay
