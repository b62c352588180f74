/*
 * Checks the conversion between a moment and its stored text, first as pure functions and then
 * through a memory store. One known instant, with its tick count written out as a literal, anchors
 * the tests, so a change of epoch, tick size or flag shows up as a wrong number.
 */
#include <gtest/gtest.h>

#include "core/NextLifeTime.h"
#include "core/ProgressKeys.h"
#include "engine/platform/Log.h"

namespace KorrinMirthbay {
namespace {

using namespace std::chrono;

// 2024-01-01 00:00:00 UTC
const NextLifeTime::Moment kNewYear2024 = time_point_cast<NextLifeTime::Ticks>(sys_days{year{2024} / 1 / 1});

TEST(NextLifeTimeTest, KnownMomentEncodesAsTheLocalFlaggedTickCount) {
  EXPECT_EQ(NextLifeTime::ToTicks(kNewYear2024), 638396640000000000);
  // The top bit marks the value as local, so the signed text goes negative: 638396640000000000 -
  // 2^63 = -8584975396854775808.
  EXPECT_EQ(NextLifeTime::Encode(kNewYear2024), "-8584975396854775808");
  EXPECT_EQ(NextLifeTime::Decode("-8584975396854775808"), kNewYear2024);
  // Seven ticks beyond whole minutes would be lost by a round trip that kept only seconds.
  const auto later = kNewYear2024 + minutes(30) + NextLifeTime::Ticks(7);
  EXPECT_EQ(NextLifeTime::Decode(NextLifeTime::Encode(later)), later);
  EXPECT_EQ(NextLifeTime::Encode(NextLifeTime::FromTicks(0)), "-9223372036854775808");
}

TEST(NextLifeTimeTest, TextThatIsNotAMomentIsRefused) {
  for (const char* text : {"", "-", "12a", " -1", "+5", "1.5", "--1", "99999999999999999999",
                           "-1" /* both kind flags set */, "3155378976000000000" /* past year 9999 */}) {
    EXPECT_FALSE(NextLifeTime::Decode(text).has_value()) << text;
  }
  // Values written without the local flag still name their instant.
  EXPECT_EQ(NextLifeTime::Decode("638396640000000000"), kNewYear2024);
}

TEST(NextLifeTimeTest, StoredTextIsReadBackAndGarbageIsAbsentWithAWarning) {
  engine::MemoryStore store;
  engine::CaptureSink log;
  EXPECT_FALSE(NextLifeTime::Read(store).has_value());
  NextLifeTime::Write(kNewYear2024, store);
  EXPECT_EQ(store.GetString("mirthbay_next_life_time"), "-8584975396854775808");
  EXPECT_EQ(NextLifeTime::Read(store), kNewYear2024);
  // An absent key and a good value both pass silently.
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
  store.SetString("mirthbay_next_life_time", "tomorrow");
  EXPECT_FALSE(NextLifeTime::Read(store).has_value());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "mirthbay_next_life_time"));
}

}  // namespace
}  // namespace KorrinMirthbay
