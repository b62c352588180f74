// The shipped levels against the bot's recorded results: every level measured on its current
// text, its thresholds by the balance rule, and the difficulty curve a player climbs.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/BalanceFile.h"
#include "app/LevelBalancer.h"
#include "level/LevelChecker.h"

namespace KorrinMirthbay {
namespace {

const std::filesystem::path kData = MIRTHBAY_TEST_DATA_DIR;

std::vector<int> ShippedNumbers() {
  std::vector<int> numbers;
  for (const auto& file : LevelChecker::LevelFiles(kData / "Levels"))
    numbers.push_back(std::stoi(file.stem().string()));
  return numbers;
}

TEST(ShippedLevelsBalanceTest, EveryLevelIsInLineWithTheBot) {
  const BalanceFile balance = BalanceFile::Load(kData / "balance.json");
  for (const auto& file : LevelChecker::LevelFiles(kData / "Levels")) {
    for (const std::string& warning : LevelBalancer::CheckWarnings(file, balance)) ADD_FAILURE() << warning;
  }
}

TEST(ShippedLevelsBalanceTest, TheCurveFallsGentlyWithBreathers) {
  const BalanceFile balance = BalanceFile::Load(kData / "balance.json");
  const std::vector<int> numbers = ShippedNumbers();
  ASSERT_GE(numbers.size(), 60u);
  ASSERT_FALSE(balance.Breathers.empty());
  auto rate = [&](int n) { return balance.Levels.at(n).WinRate; };
  EXPECT_GE(rate(1), 0.85);
  double lowest = 1.0;
  for (int n : numbers) {
    ASSERT_EQ(balance.Levels.count(n), 1u) << "level " << n << " has no bot results";
    EXPECT_GE(rate(n), BalanceRule::MinWinRate) << "level " << n;
    lowest = std::min(lowest, rate(n));
  }
  EXPECT_LE(lowest, 0.45);
  // A breather is easier than the level before it and the one after.
  for (int n : balance.Breathers) {
    if (balance.Levels.count(n - 1)) {
      EXPECT_GT(rate(n), rate(n - 1)) << "breather " << n;
    }
    if (balance.Levels.count(n + 1)) {
      EXPECT_GT(rate(n), rate(n + 1)) << "breather " << n;
    }
  }
  // Gently: the first ten levels are easier on average than the last ten.
  double first = 0.0, last = 0.0;
  for (int i = 0; i < 10; ++i) {
    first += rate(numbers[static_cast<std::size_t>(i)]);
    last += rate(numbers[numbers.size() - 1 - static_cast<std::size_t>(i)]);
  }
  EXPECT_GT(first, last + 2.0);
}

}  // namespace
}  // namespace KorrinMirthbay
