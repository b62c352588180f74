// The balance rule on made-up results, and the level tools built on it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "TestPaths.h"
#include "app/BalanceFile.h"
#include "app/BalanceRule.h"
#include "app/BotStatistics.h"
#include "app/HeadlessSession.h"
#include "app/LevelBalancer.h"
#include "app/SupplyProjection.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "level/FileUtils.h"
#include "logic/GameConfiguration.h"

namespace KorrinMirthbay {
namespace {

TEST(BalanceRuleTest, ThresholdsFromTheTwoModels) {
  struct Case {
    const char* Name;
    std::int32_t Lowest, CasualMedian, ExpertHigh;
    StarThresholds Expected;
  };
  const Case cases[] = {
      // The figures stand when they are well apart: a fifth off the lowest win for one star.
      {"apart", 400, 600, 900, {320, 600, 900}},
      // The casual median crowds the expert's high score: two stars drop to 80 % of three and
      // one star to 70 % of two.
      {"crowded", 490, 520, 530, {290, 420, 530}},
      {"identical", 1000, 1000, 1000, {560, 800, 1000}},
      // Tiny scores still rise in steps of 10.
      {"tiny", 10, 10, 20, {10, 20, 30}},
  };
  for (const Case& c : cases) {
    const StarThresholds t = BalanceRule::FromFigures(c.Lowest, c.CasualMedian, c.ExpertHigh);
    EXPECT_EQ(t.ToString(), c.Expected.ToString()) << c.Name;
    EXPECT_TRUE(BalanceRule::KeepsSpacing(t)) << c.Name;
  }
  // From records: the lowest win of either model, the casual median, the expert's 80th
  // percentile; none unless both won.
  BalanceRecord casual{.Runs = 10, .WinRate = 0.5, .WinningScore = {450, 600, 700}};
  BalanceRecord expert{.Runs = 10, .WinRate = 0.9, .WinningScore = {400, 800, 1000}};
  EXPECT_EQ(BalanceRule::FromRecords(casual, expert), (StarThresholds{320, 600, 1000}));
  casual.WinRate = 0.0;
  EXPECT_FALSE(BalanceRule::FromRecords(casual, expert));
}

TEST(BalanceRuleTest, TheClosestThresholdsKeepTheScoreBarStarsApart) {
  // Identical wins give the closest thresholds the rule allows; on the real score bar their
  // icons must still stand clear of each other.
  const StarThresholds t = BalanceRule::FromFigures(1000, 1000, 1000);
  const engine::Resources::DataDirectoryScope dataDirectory{testpaths::DataDirectory()};
  const LevelInfo level = FileUtils::ProcessSrcDataFromString(
      "MODE 1\nSIZE 4/2\nLIMIT 0/20\nSTARS " + t.ToString() + "\n1 2 3 61\n1 2 3\n0 0 0 0\n", "close stars");
  const GameConfiguration config =
      GameConfiguration::LoadFromFile(testpaths::DataDirectory() + "/GameConfiguration.json");
  HeadlessSession session(level, config, HeadlessSession::Options{});
  engine::GameObject* bar = engine::GameObject::Find("ScoreBar");
  ASSERT_NE(bar, nullptr);
  std::vector<engine::Rect> stars;
  for (int i = 1; i <= 3; ++i) {
    engine::GameObject* star = bar->FindChild("Star" + std::to_string(i));
    ASSERT_NE(star, nullptr) << i;
    stars.push_back(star->GetComponent<engine::RectTransform>()->WorldBounds());
  }
  EXPECT_LT(stars[0].XMax(), stars[1].x) << t.ToString();
  EXPECT_LT(stars[1].XMax(), stars[2].x) << t.ToString();
}

// Four runs measured with 30 bubbles: wins in 10, 18 and 25 shots, one loss.
BalanceRecord MeasuredWithThirty() {
  BalanceRecord record;
  record.Runs = 4;
  record.Limit = 30;
  record.MeasuredSupply = 30;
  record.Wins = {{10, 500}, {18, 600}, {25, 800}};
  return record;
}

TEST(BalanceRuleTest, ARecordMeasuredWithBubblesToSpareStandsForEverySmallerSupply) {
  const BalanceRecord record = MeasuredWithThirty();
  EXPECT_DOUBLE_EQ(BalanceRule::WinRateAt(record, 30), 0.75);
  EXPECT_DOUBLE_EQ(BalanceRule::WinRateAt(record, 18), 0.5);
  EXPECT_DOUBLE_EQ(BalanceRule::WinRateAt(record, 17), 0.25);
  EXPECT_DOUBLE_EQ(BalanceRule::WinRateAt(record, 9), 0.0);
  EXPECT_DOUBLE_EQ(BalanceRule::WinRateAt(record, 99), 0.75) << "no more than was measured";
  // With 20 bubbles each win has ten fewer left over, ten points each.
  const BalanceRecord at20 = BalanceRule::AtLimit(record, 20, {100, 450, 500}, 10);
  EXPECT_EQ(at20.Limit, 20);
  EXPECT_EQ(at20.MeasuredSupply, 30);
  EXPECT_DOUBLE_EQ(at20.WinRate, 0.5);
  EXPECT_EQ(at20.WinningScore, (std::array<std::int32_t, 3>{400, 400, 500}));
  EXPECT_EQ(at20.FewestWinningShots, 10);
  EXPECT_DOUBLE_EQ(at20.MeanStars, (1 + 3) / 4.0);
  EXPECT_EQ(at20.Wins, record.Wins) << "the measured wins are kept for the next balancing";
}

TEST(BalanceRuleTest, AnAttemptSeenWithASmallerSupply) {
  LevelInfo level;
  level.Star1Score = 100;
  level.Star2Score = 400;
  level.Star3Score = 600;
  struct Case {
    const char* Name;
    BotRunResult Measured;
    int Supply;
    bool Won;
    std::int32_t Score;
    int Stars;
  };
  const Case cases[] = {
      {"win within", {.Won = true, .Score = 700, .Shots = 12}, 20, true, 600, 3},
      {"win on the last bubble", {.Won = true, .Score = 500, .Shots = 20}, 20, true, 400, 2},
      {"win that needed more", {.Won = true, .Score = 900, .Shots = 21}, 20, false, 0, 0},
      {"loss", {.Won = false, .Score = 300, .Shots = 30}, 20, false, 300, 0},
  };
  for (const Case& c : cases) {
    const BotRunResult r = SupplyProjection::AtSupply(c.Measured, 30, c.Supply, 10, level);
    EXPECT_EQ(r.Won, c.Won) << c.Name;
    EXPECT_EQ(r.Score, c.Score) << c.Name;
    EXPECT_EQ(r.Stars, c.Stars) << c.Name;
    EXPECT_LE(r.Shots, c.Supply) << c.Name;
  }
}

TEST(BalanceRuleTest, TheSupplyIsTheFewestBubblesThatMeetBothModelsAims) {
  // Casual wins spread from 12 to 31 shots over 100 runs; the expert wins in 10 to 20.
  BalanceRecord casual{.Runs = 100, .Limit = 40, .MeasuredSupply = 40};
  BalanceRecord expert{.Runs = 100, .Limit = 40, .MeasuredSupply = 40};
  for (int i = 0; i < 95; ++i) casual.Wins.push_back({12 + i / 5, 500});
  for (int i = 0; i < 100; ++i) expert.Wins.push_back({10 + i / 10, 700});
  // Level 20 aims at about 64 %: the 64th casual win needs 12 + 63 / 5 = 24 shots.
  const double aim = BalanceRule::CasualAim(20);
  std::optional<int> limit = LevelBalancer::ChooseLimit(20, casual, expert, -1.0);
  ASSERT_TRUE(limit);
  EXPECT_GE(BalanceRule::WinRateAt(casual, *limit), aim);
  EXPECT_LT(BalanceRule::WinRateAt(casual, *limit - 1), aim);
  // A breather beside a level won 80 % of the time needs 98 %: more than was ever won.
  EXPECT_FALSE(LevelBalancer::ChooseLimit(20, casual, expert, 0.8));
  // Beside a level won 90 % of the time, 15 points more would pass 100 %: winning every attempt
  // is enough, which the 100th casual win reaches at 12 + 99 / 5 = 31 shots.
  BalanceRecord always = casual;
  for (int i = 95; i < 100; ++i) always.Wins.push_back({12 + i / 5, 500});
  EXPECT_EQ(LevelBalancer::ChooseLimit(20, always, expert, 0.9), 31);
  // The expert's floor binds when the casual aim is met early.
  BalanceRecord slowExpert = expert;
  for (BalanceWin& win : slowExpert.Wins) win.Shots += 15;
  std::optional<int> bound = LevelBalancer::ChooseLimit(40, casual, slowExpert, -1.0);
  ASSERT_TRUE(bound);
  EXPECT_GE(BalanceRule::WinRateAt(slowExpert, *bound), BalanceRule::MinExpertRate + BalanceRule::Margin);
  EXPECT_GT(*bound, *LevelBalancer::ChooseLimit(40, casual, expert, -1.0));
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
  int Level;
  double CasualRate, ExpertRate;
  std::int32_t FewestShots;
  StarThresholds Current;
  const char* Hash;
  const char* Expected;  // a piece of the one warning expected, or "" for none
};

class BalanceWarnings : public ::testing::TestWithParam<WarningCase> {};

TEST_P(BalanceWarnings, Table) {
  const WarningCase& c = GetParam();
  // Casual median 600, expert 80th percentile 900: the rule gives 400/600/900.
  BalanceRecord casual{.Runs = 200,
                       .WinRate = c.CasualRate,
                       .WinningScore = {500, 600, 700},
                       .FewestWinningShots = c.FewestShots,
                       .TextHash = c.Hash};
  BalanceRecord expert{.Runs = 200,
                       .WinRate = c.ExpertRate,
                       .WinningScore = {600, 800, 900},
                       .FewestWinningShots = 12,
                       .TextHash = "abc"};
  std::vector<std::string> warnings = BalanceRule::Warnings(c.Level, &casual, &expert, c.Current, "abc");
  if (std::string(c.Expected).empty()) {
    EXPECT_TRUE(warnings.empty()) << warnings.front();
  } else {
    ASSERT_EQ(warnings.size(), 1u) << warnings.front();
    EXPECT_NE(warnings[0].find(c.Expected), std::string::npos) << warnings[0];
  }
}

INSTANTIATE_TEST_SUITE_P(
    Records, BalanceWarnings,
    ::testing::Values(WarningCase{"InLine", 20, 0.6, 0.9, 9, {400, 600, 900}, "abc", ""},
                      WarningCase{"WithinATenth", 20, 0.6, 0.9, 9, {400, 580, 950}, "abc", ""},
                      WarningCase{"ThresholdsOff", 20, 0.6, 0.9, 9, {100, 300, 450}, "abc", "out of line"},
                      WarningCase{"TooClose", 20, 0.6, 0.9, 9, {400, 740, 850}, "abc", "too close together"},
                      // Each floor by its band: 95 % early, 85 % to 10, 50 % to 30, 25 % after.
                      WarningCase{"EarlyLevelTooHard", 2, 0.94, 0.99, 9, {400, 600, 900}, "abc", "only 94 %"},
                      WarningCase{"BandTenTooHard", 10, 0.8, 0.99, 9, {400, 600, 900}, "abc", "only 80 %"},
                      WarningCase{"LateLevelFine", 45, 0.3, 0.7, 9, {400, 600, 900}, "abc", ""},
                      WarningCase{"LateLevelTooHard", 45, 0.2, 0.7, 9, {400, 600, 900}, "abc", "casual model wins"},
                      WarningCase{"ExpertTooLow", 45, 0.3, 0.55, 9, {400, 600, 900}, "abc", "expert model wins"},
                      WarningCase{"TooQuick", 20, 0.6, 0.9, 3, {400, 600, 900}, "abc", "in 3 shots"},
                      WarningCase{"LevelChanged", 20, 0.6, 0.9, 9, {400, 600, 900}, "old", "changed"}),
    [](const ::testing::TestParamInfo<WarningCase>& param) { return std::string(param.param.Name); });

TEST(BalanceRuleTest, AMissingModelIsAWarningOfItsOwn) {
  BalanceRecord record{.Runs = 1, .WinRate = 1.0, .TextHash = "abc"};
  std::vector<std::string> warnings = BalanceRule::Warnings(3, &record, nullptr, {1, 2, 3}, "abc");
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("expert"), std::string::npos);
}

TEST(LevelBalancerTest, RewritesOnlyTheStarsAndLimitLines) {
  const std::string text = "MODE 3\r\nSIZE 4/1\r\nLIMIT 0/9\r\nSTARS 1/2/3\r\n1 2 3 4\r\n";
  EXPECT_EQ(LevelBalancer::WithLimit(LevelBalancer::WithStars(text, {10, 20, 30}), 14),
            "MODE 3\r\nSIZE 4/1\r\nLIMIT 0/14\r\nSTARS 10/20/30\r\n1 2 3 4\r\n");
  EXPECT_EQ(LevelBalancer::WithStars("MODE 3\nSIZE 4/1\n1 2 3 4\n", {10, 20, 30}),
            "MODE 3\nSIZE 4/1\nSTARS 10/20/30\n1 2 3 4\n");
  // The fingerprint covers every line, the thresholds too: stars edited by hand make the
  // record stale.
  EXPECT_NE(BalanceRule::HashText(text), BalanceRule::HashText(LevelBalancer::WithStars(text, {10, 20, 30})));
  EXPECT_EQ(BalanceRule::HashText("A\nB\n"), BalanceRule::HashText("A\r\nB\r\n"));
  EXPECT_NE(BalanceRule::HashText(text), BalanceRule::HashText(LevelBalancer::WithLimit(text, 8)));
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
  // 100 runs of each model with 40 bubbles: casual wins in 12 to 30 shots, the expert in 10
  // to 19; every bubble left over scores 10.
  BalanceFile Measured(const std::string& text) const {
    BalanceFile balance;
    BalanceRecord casual{.Runs = 100, .Limit = 20, .MeasuredSupply = 40, .TextHash = BalanceRule::HashText(text)};
    BalanceRecord expert = casual;
    for (int i = 0; i < 95; ++i) casual.Wins.push_back({12 + i / 5, 600 + 10 * (i % 10)});
    for (int i = 0; i < 100; ++i) expert.Wins.push_back({10 + i / 10, 900 + 10 * (i % 10)});
    const StarThresholds stars{100, 300, 450};
    balance.Record(PlayerModel::Casual(), 7, 4, BalanceRule::AtLimit(casual, 20, stars, 10));
    balance.Record(PlayerModel::Expert(), 7, 4, BalanceRule::AtLimit(expert, 20, stars, 10));
    return balance;
  }
  std::filesystem::path dir = std::filesystem::temp_directory_path() / ("mirthbay-balance-" + std::to_string(getpid()));
  const std::string level = "MODE 4\nSIZE 4/2\nLIMIT 0/20\nSTARS 100/300/450\n1 2 3 61\n1 2 3\n0 0 0 0\n";
};

TEST_F(LevelFilesTest, BalanceSetsSupplyAndStarsAndCheckStopsWarning) {
  const std::filesystem::path file = Write("4.txt", level);
  BalanceFile balance = Measured(level);
  const std::vector<std::string> before = LevelBalancer::CheckWarnings(file, balance);
  ASSERT_FALSE(before.empty());
  EXPECT_NE(before[0].find("4.txt:4:7: warning: the casual model wins only"), std::string::npos) << before[0];
  // Printing changes nothing.
  EXPECT_EQ(LevelBalancer::Balance({file}, balance, dir / "balance.json", false, 10), 0);
  EXPECT_EQ(Read(file), level);
  EXPECT_FALSE(std::filesystem::exists(dir / "balance.json"));
  EXPECT_EQ(LevelBalancer::Balance({file}, balance, dir / "balance.json", true, 10), 0);
  const std::string written = Read(file);
  // Level 4 aims at 90 % for the casual model: 90 wins need 12 + 89 / 5 = 29 shots.
  EXPECT_NE(written.find("LIMIT 0/29\n"), std::string::npos) << written;
  EXPECT_EQ(written.find("STARS 100/300/450"), std::string::npos) << written;
  // The records now stand for the new text and supply, in memory and on disk.
  const BalanceFile saved = BalanceFile::Load(dir / "balance.json");
  for (const BalanceFile* b : {static_cast<const BalanceFile*>(&balance), &saved}) {
    ASSERT_NE(b->Find("casual", 4), nullptr);
    EXPECT_EQ(b->Find("casual", 4)->Limit, 29);
    EXPECT_DOUBLE_EQ(b->Find("casual", 4)->WinRate, 0.9);
    EXPECT_TRUE(LevelBalancer::CheckWarnings(file, *b).empty()) << LevelBalancer::CheckWarnings(file, *b)[0];
  }
  // Stars edited by hand afterwards leave the record stale, and check says so.
  Write("4.txt", LevelBalancer::WithStars(written, {10, 20, 30}));
  const std::vector<std::string> stale = LevelBalancer::CheckWarnings(file, saved);
  ASSERT_EQ(stale.size(), 1u);
  EXPECT_NE(stale[0].find("changed since"), std::string::npos) << stale[0];
}

TEST_F(LevelFilesTest, ABreatherBelowItsNeighboursIsReported) {
  const std::filesystem::path file = Write("4.txt", level);
  BalanceFile balance = Measured(level);
  balance.Breathers = {4};
  BalanceRecord neighbour{.Runs = 100, .Limit = 20, .MeasuredSupply = 20, .WinRate = 0.5};
  balance.Record(PlayerModel::Casual(), 7, 5, neighbour);
  bool reported = false;
  for (const std::string& warning : LevelBalancer::CheckWarnings(file, balance))
    reported = reported || warning.find("a breather") != std::string::npos;
  EXPECT_TRUE(reported);
}

TEST_F(LevelFilesTest, RecordSurvivesARoundTripAndABrokenFileIsRefused) {
  BalanceFile balance = Measured(level);
  balance.Breathers = {4, 9};
  balance.Save(dir / "balance.json");
  BalanceFile loaded = BalanceFile::Load(dir / "balance.json");
  EXPECT_EQ(loaded.Breathers, balance.Breathers);
  for (const char* model : {"casual", "expert"}) {
    ASSERT_NE(loaded.Find(model, 4), nullptr) << model;
    EXPECT_EQ(loaded.Find(model, 4)->Wins, balance.Find(model, 4)->Wins) << model;
    EXPECT_EQ(loaded.Find(model, 4)->WinningScore, balance.Find(model, 4)->WinningScore) << model;
    EXPECT_EQ(loaded.Find(model, 4)->MeasuredSupply, 40) << model;
    EXPECT_EQ(loaded.Models.at(model).Seed, 7u) << model;
  }
  EXPECT_TRUE(loaded.Models.at("casual").Player.SameSettings(PlayerModel::Casual()));
  EXPECT_TRUE(BalanceFile::Load(dir / "missing.json").Models.empty());
  Write("broken.json", "{\"models\": {\"casual\": {\"runs\": ");
  EXPECT_THROW(BalanceFile::Load(dir / "broken.json"), std::runtime_error);
  EXPECT_EQ(Read(dir / "broken.json"), "{\"models\": {\"casual\": {\"runs\": ");
  // Wins that are not shots:score pairs are refused, not read as zeros.
  std::string text = Read(dir / "balance.json");
  text.replace(text.find("\"wins\": \"") + 9, 2, "x:");
  Write("bad-wins.json", text);
  EXPECT_THROW(BalanceFile::Load(dir / "bad-wins.json"), std::runtime_error);
}

}  // namespace
}  // namespace KorrinMirthbay
