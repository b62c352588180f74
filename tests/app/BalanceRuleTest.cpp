// The balance rule on made-up results, and the level tools built on it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/BalanceFile.h"
#include "app/BalanceRule.h"
#include "app/BotStatistics.h"
#include "app/HeadlessSession.h"
#include "app/LevelBalancer.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "level/FileUtils.h"
#include "logic/GameConfiguration.h"

namespace KorrinMirthbay {
namespace {

TEST(BalanceRuleTest, ThresholdsFromWinningScores) {
  struct Case {
    const char* Name;
    std::vector<std::int32_t> Scores;
    StarThresholds Expected;
  };
  // Twenty wins from 400 to 970 in steps of 30: spread enough that the bot's figures stand.
  std::vector<std::int32_t> wide;
  for (int i = 0; i < 20; ++i) wide.push_back(400 + 30 * i);
  const Case cases[] = {
      {"wide", wide, {320, 670, 850}},
      // Lowest 490, median 520, 80th percentile 530: two stars pulled down to 80 % of three,
      // one star to 70 % of two.
      {"tight", {490, 500, 510, 520, 520, 520, 530, 530, 530, 540}, {290, 420, 530}},
      // Every win with the same score still gives three thresholds well apart.
      {"identical", {500, 500, 500, 500}, {280, 400, 500}},
      // Only one star crowds two: lowest and median 1000, 80th percentile 1400.
      {"low end bunched", {1000, 1000, 1000, 1000, 1000, 1400, 1400, 1400, 1400, 1400}, {700, 1000, 1400}},
      // Tiny scores still rise in steps of 10.
      {"tiny", {10, 10, 20}, {10, 20, 30}},
  };
  for (const Case& c : cases) {
    std::optional<StarThresholds> t = BalanceRule::FromWinningScores(c.Scores);
    ASSERT_TRUE(t) << c.Name;
    EXPECT_EQ(t->ToString(), c.Expected.ToString()) << c.Name;
    EXPECT_TRUE(BalanceRule::KeepsSpacing(*t)) << c.Name;
    // The recorded figures of the same wins give the same thresholds.
    const std::int32_t lowest = *std::min_element(c.Scores.begin(), c.Scores.end());
    BalanceRecord record{static_cast<int>(c.Scores.size()),
                         1.0,
                         2.0,
                         {lowest, BotStatistics::Percentile(c.Scores, 50), BotStatistics::Percentile(c.Scores, 80)},
                         9,
                         ""};
    EXPECT_EQ(BalanceRule::FromRecord(record), t) << c.Name;
  }
  EXPECT_FALSE(BalanceRule::FromWinningScores({}));
}

TEST(BalanceRuleTest, TheClosestThresholdsKeepTheScoreBarStarsApart) {
  // Identical wins give the closest thresholds the rule allows; on the real score bar their
  // icons must still stand clear of each other.
  std::optional<StarThresholds> t = BalanceRule::FromWinningScores({1000, 1000, 1000});
  ASSERT_TRUE(t);
  const engine::Resources::DataDirectoryScope dataDirectory{MIRTHBAY_TEST_DATA_DIR};
  const LevelInfo level = FileUtils::ProcessSrcDataFromString(
      "MODE 1\nSIZE 4/2\nLIMIT 0/20\nSTARS " + t->ToString() + "\n1 2 3 61\n1 2 3\n0 0 0 0\n", "close stars");
  const GameConfiguration config =
      GameConfiguration::LoadFromFile(std::string(MIRTHBAY_TEST_DATA_DIR) + "/GameConfiguration.json");
  HeadlessSession session(level, config, HeadlessSession::Options{});
  engine::GameObject* bar = engine::GameObject::Find("ScoreBar");
  ASSERT_NE(bar, nullptr);
  std::vector<engine::Rect> stars;
  for (int i = 1; i <= 3; ++i) {
    engine::GameObject* star = bar->FindChild("Star" + std::to_string(i));
    ASSERT_NE(star, nullptr) << i;
    stars.push_back(star->GetComponent<engine::RectTransform>()->WorldBounds());
  }
  EXPECT_LT(stars[0].XMax(), stars[1].x) << t->ToString();
  EXPECT_LT(stars[1].XMax(), stars[2].x) << t->ToString();
}

TEST(BalanceRuleTest, PercentilesByNearestRank) {
  const std::vector<std::int32_t> values{5, 1, 4, 2, 3, 10, 9, 8, 7, 6};
  EXPECT_EQ(BotStatistics::Percentile(values, 10), 1);
  EXPECT_EQ(BotStatistics::Percentile(values, 50), 5);
  EXPECT_EQ(BotStatistics::Percentile(values, 80), 8);
  EXPECT_EQ(BotStatistics::Percentile(values, 90), 9);
  EXPECT_EQ(BotStatistics::Percentile({}, 50), 0);
}

TEST(BalanceRuleTest, StatisticsOfRuns) {
  std::vector<BotRunResult> runs = {{true, 500, 3, 10, 10, 9, false},
                                    {true, 300, 1, 12, 12, 12, false},
                                    {false, 200, 0, 20, 20, 18, false},
                                    {false, 100, 0, 20, 20, 20, false}};
  BotStatistics s(7, runs);
  EXPECT_DOUBLE_EQ(s.WinRate, 0.5);
  EXPECT_EQ(s.Stars, (std::vector<int>{2, 1, 0, 1}));
  EXPECT_DOUBLE_EQ(s.MeanStars, 1.0);
  EXPECT_NEAR(s.PredictedLanding, 59.0 / 62.0, 1e-9);
  nlohmann::ordered_json json = s.ToJson();
  std::vector<std::string> keys;
  for (const auto& [key, value] : json.items()) keys.push_back(key);
  EXPECT_EQ(keys,
            (std::vector<std::string>{"level", "runs", "winRate", "stars", "score", "shots", "predictedLanding"}));
  EXPECT_EQ(json["score"], (nlohmann::json{100, 200, 500}));
}

struct WarningCase {
  const char* Name;
  BalanceRecord Record;
  StarThresholds Current;
  const char* Expected;  // a piece of the one warning expected, or "" for none
};

class BalanceWarnings : public ::testing::TestWithParam<WarningCase> {};

TEST_P(BalanceWarnings, Table) {
  const WarningCase& c = GetParam();
  std::vector<std::string> warnings = BalanceRule::Warnings(c.Record, c.Current, "abc");
  if (std::string(c.Expected).empty()) {
    EXPECT_TRUE(warnings.empty()) << warnings.front();
  } else {
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find(c.Expected), std::string::npos) << warnings[0];
  }
}

INSTANTIATE_TEST_SUITE_P(
    Records, BalanceWarnings,
    ::testing::Values(
        WarningCase{"InLine", {200, 0.6, 1.8, {500, 700, 900}, 12, "abc"}, {400, 700, 900}, ""},
        WarningCase{"WithinATenth", {200, 0.6, 1.8, {500, 700, 900}, 12, "abc"}, {410, 670, 950}, ""},
        WarningCase{"ThresholdsOff", {200, 0.6, 1.8, {500, 700, 900}, 12, "abc"}, {100, 300, 450}, "out of line"},
        // Each within a tenth of 400/700/900, yet two stars crowd three.
        WarningCase{"TooClose", {200, 0.6, 1.8, {500, 700, 900}, 12, "abc"}, {420, 740, 850}, "too close together"},
        // The bot's own figures, bunched: 520/530 is what the rule used to give.
        WarningCase{"TightWins", {200, 0.96, 1.9, {490, 520, 530}, 8, "abc"}, {390, 520, 530}, "290/420/530"},
        WarningCase{"TooHard", {200, 0.1, 0.2, {500, 700, 900}, 12, "abc"}, {400, 700, 900}, "only 10 %"},
        WarningCase{"TooQuick", {200, 0.9, 2.0, {500, 700, 900}, 3, "abc"}, {400, 700, 900}, "in 3 shots"},
        WarningCase{"LevelChanged", {200, 0.6, 1.8, {500, 700, 900}, 12, "old"}, {1, 2, 3}, "changed"}),
    [](const ::testing::TestParamInfo<WarningCase>& param) { return std::string(param.param.Name); });

TEST(LevelBalancerTest, RewritesOnlyTheStarsLine) {
  const std::string text = "MODE 3\r\nSIZE 4/1\r\nLIMIT 0/9\r\nSTARS 1/2/3\r\n1 2 3 4\r\n";
  EXPECT_EQ(LevelBalancer::WithStars(text, {10, 20, 30}),
            "MODE 3\r\nSIZE 4/1\r\nLIMIT 0/9\r\nSTARS 10/20/30\r\n1 2 3 4\r\n");
  EXPECT_EQ(LevelBalancer::WithStars("MODE 3\nSIZE 4/1\n1 2 3 4\n", {10, 20, 30}),
            "MODE 3\nSIZE 4/1\nSTARS 10/20/30\n1 2 3 4\n");
  // Balancing does not make the recorded results stale.
  EXPECT_EQ(BalanceRule::HashText(text), BalanceRule::HashText(LevelBalancer::WithStars(text, {10, 20, 30})));
  EXPECT_EQ(BalanceRule::HashText("A\nB\n"), BalanceRule::HashText("A\r\nB\r\n"));
  EXPECT_NE(BalanceRule::HashText(text), BalanceRule::HashText("MODE 3\nSIZE 4/1\nLIMIT 0/8\n1 2 3 4\n"));
}

class LevelFilesTest : public ::testing::Test {
protected:
  void SetUp() override { std::filesystem::create_directories(dir); }
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::filesystem::path Write(const std::string& name, const std::string& text) {
    std::ofstream(dir / name, std::ios::binary) << text;
    return dir / name;
  }
  static std::string Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::filesystem::path dir = std::filesystem::temp_directory_path() / ("mirthbay-balance-" + std::to_string(getpid()));
  const std::string level = "MODE 4\nSIZE 4/2\nLIMIT 0/20\nSTARS 100/300/450\n1 2 3 61\n1 2 3\n0 0 0 0\n";
};

TEST_F(LevelFilesTest, BalanceWritesTheRuleAndCheckStopsWarning) {
  const std::filesystem::path file = Write("4.txt", level);
  BalanceFile balance;
  balance.Levels[4] = {200, 0.7, 2.0, {500, 700, 900}, 9, BalanceRule::HashText(level)};
  ASSERT_EQ(LevelBalancer::CheckWarnings(file, balance).size(), 1u);
  EXPECT_NE(LevelBalancer::CheckWarnings(file, balance)[0].find("4.txt:4:7: warning: star thresholds 100/300/450"),
            std::string::npos);
  EXPECT_EQ(LevelBalancer::Balance({file}, balance, false), 0);
  EXPECT_EQ(Read(file), level);
  EXPECT_EQ(LevelBalancer::Balance({file}, balance, true), 0);
  EXPECT_NE(Read(file).find("STARS 400/700/900\n"), std::string::npos);
  EXPECT_TRUE(LevelBalancer::CheckWarnings(file, balance).empty());
  // Thresholds within the tolerance are left as the designer wrote them.
  const std::string near = "MODE 4\nSIZE 4/2\nLIMIT 0/20\nSTARS 410/680/910\n1 2 3 61\n1 2 3\n0 0 0 0\n";
  Write("4.txt", near);
  EXPECT_EQ(LevelBalancer::Balance({file}, balance, true), 0);
  EXPECT_EQ(Read(file), near);
  // ...but not when they crowd each other, tolerance or no.
  Write("4.txt", "MODE 4\nSIZE 4/2\nLIMIT 0/20\nSTARS 420/740/850\n1 2 3 61\n1 2 3\n0 0 0 0\n");
  EXPECT_FALSE(LevelBalancer::CheckWarnings(file, balance).empty());
  EXPECT_EQ(LevelBalancer::Balance({file}, balance, true), 0);
  EXPECT_NE(Read(file).find("STARS 400/700/900\n"), std::string::npos);
}

TEST_F(LevelFilesTest, RecordSurvivesARoundTripAndABrokenFileIsRefused) {
  BalanceFile balance;
  balance.Breathers = {4, 9};
  balance.Levels[4] = {200, 0.7, 2.0, {500, 800, 900}, 9, "feed"};
  balance.Save(dir / "balance.json");
  BalanceFile loaded = BalanceFile::Load(dir / "balance.json");
  EXPECT_EQ(loaded.Breathers, balance.Breathers);
  ASSERT_EQ(loaded.Levels.count(4), 1u);
  EXPECT_EQ(loaded.Levels[4].WinningScore, balance.Levels[4].WinningScore);
  EXPECT_EQ(loaded.Levels[4].TextHash, "feed");
  EXPECT_TRUE(BalanceFile::Load(dir / "missing.json").Levels.empty());
  Write("broken.json", "{\"levels\": {\"4\": {\"runs\": ");
  EXPECT_THROW(BalanceFile::Load(dir / "broken.json"), std::runtime_error);
  EXPECT_EQ(Read(dir / "broken.json"), "{\"levels\": {\"4\": {\"runs\": ");
}

}  // namespace
}  // namespace KorrinMirthbay
