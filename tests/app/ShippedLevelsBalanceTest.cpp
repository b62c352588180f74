// The shipped levels against the bot's recorded results: every level measured on its current
// text, its thresholds by the balance rule, and the difficulty curve a player climbs.
#include <gtest/gtest.h>

#include <filesystem>

#include "TestPaths.h"
#include "app/BalanceFile.h"
#include "app/BalanceRule.h"
#include "app/LevelBalancer.h"
#include "level/LevelChecker.h"

namespace KorrinMirthbay {
namespace {

const std::filesystem::path kData = testpaths::DataDirectory();

std::vector<int> ShippedNumbers() {
  std::vector<int> numbers;
  for (const auto& file : LevelChecker::LevelFiles(kData / "Levels"))
    numbers.push_back(std::stoi(file.stem().string()));
  return numbers;
}

// Every level measured on its current text by both models, with the stars the rule gives. The
// floors of the win rates are the next test's.
TEST(ShippedLevelsBalanceTest, EveryLevelIsMeasuredOnItsTextAndStarredByTheRule) {
  const BalanceFile balance = BalanceFile::Load(kData / "balance.json");
  for (const auto& file : LevelChecker::LevelFiles(kData / "Levels")) {
    for (const std::string& warning : LevelBalancer::CheckWarnings(file, balance)) {
      const bool floor =
          warning.find(" wins only ") != std::string::npos || warning.find("a breather") != std::string::npos;
      if (!floor) ADD_FAILURE() << warning;
    }
  }
}

// The curve a player climbs: the casual model over its floors on 200 runs a level, the expert
// at the ceiling, each breather clearly easier than both its neighbours.
TEST(ShippedLevelsBalanceTest, TheCasualCurveMeetsItsFloorsAndTheExpertTheCeiling) {
  const BalanceFile balance = BalanceFile::Load(kData / "balance.json");
  const std::vector<int> numbers = ShippedNumbers();
  ASSERT_GE(numbers.size(), 60u);
  ASSERT_FALSE(balance.Breathers.empty());
  for (const char* model : {"casual", "expert"}) {
    ASSERT_EQ(balance.Models.count(model), 1u) << model;
    EXPECT_EQ(balance.Models.at(model).Player.ProfileName(), model) << "recorded with the profile's own settings";
  }
  auto rate = [&](const char* model, int n) {
    const BalanceRecord* record = balance.Find(model, n);
    EXPECT_NE(record, nullptr) << model << " level " << n;
    return record ? record->WinRate : 0.0;
  };
  for (int n : numbers) {
    EXPECT_GE(rate("casual", n), BalanceRule::MinCasualRate(n)) << "level " << n;
    EXPECT_GE(rate("expert", n), BalanceRule::MinExpertRate) << "level " << n;
    EXPECT_GE(balance.Find("casual", n) ? balance.Find("casual", n)->Runs : 0, 200) << "level " << n;
  }
  // A breather is clearly easier than the level before it and the one after.
  for (int n : balance.Breathers) {
    for (int neighbour : {n - 1, n + 1}) {
      if (!balance.Find("casual", neighbour)) continue;
      EXPECT_GE(rate("casual", n), BalanceRule::BreatherRate(rate("casual", neighbour)) - 1e-9)
          << "breather " << n << " against " << neighbour;
    }
  }
  // Gently: the first ten levels are easier on average than the last ten.
  double first = 0.0, last = 0.0;
  for (int i = 0; i < 10; ++i) {
    first += rate("casual", numbers[static_cast<std::size_t>(i)]);
    last += rate("casual", numbers[numbers.size() - 1 - static_cast<std::size_t>(i)]);
  }
  EXPECT_GT(first, last + 2.0);
}

}  // namespace
}  // namespace KorrinMirthbay
