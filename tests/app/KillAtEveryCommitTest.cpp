// The real game killed right after each commit of its save in turn, over a scripted session
// that wins, buys a booster, continues, takes an advert's reward, refills lives and replays.
// After every kill the save must pass SQLite's integrity check, and each save must follow the
// one before it by exactly one whole move: coins change only together with what they bought,
// an attempt costs one life, and a win is stored whole or not at all.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "TestPaths.h"
#include "app/ShellCommand.h"

namespace {

namespace fs = std::filesystem;
using KorrinMirthbay::shelltest::RunShell;
using KorrinMirthbay::shelltest::ShellQuote;

// Straight up pops the three blues with the fish and wins; shots at 60 and 120 degrees land
// apart from them. Every booster is on offer.
const char* kLevel =
    "MODE 1\nSIZE 9/3\nLIMIT 0/2\nCOLOR LIMIT 1\nSTARS 30/60/5000\nPOWERUPS 1/1/1/1\n"
    "0 0 0 1 61 1 0 0 0 0\n0 0 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 0 0 0\n";

std::string Shot(int x, int y) {
  const std::string at = std::to_string(x) + " " + std::to_string(y);
  return "press " + at + "\nframes 1\nmove " + at + "\nframes 1\nrelease\n";
}

// Goals, a booster bought, a win; a replay lost to its last bubble, continued, lost again and
// given up; then on the map an advert's coins and a refill of lives bought with them. Every
// second with lives short of the maximum stores the refill clock: the waits are kept short.
std::string Session() {
  return "wait 2\ntap BoosterButton0\nwait 0.4\ntap BuyButton\nwait 0.4\n" + Shot(540, 1080) +
         "wait 2.5\ntap ReplayButton\nwait 2\n" + Shot(790, 1147) + "wait 1.5\n" + Shot(290, 1147) +
         "wait 2.5\ntap BuyButton\nwait 0.4\n" + Shot(790, 1147) +
         "wait 2.5\ntap QuitButton\nwait 1.5\ntap CloseButton\nwait 2\n"
         "tap BuyCoinsButton\nwait 0.5\ntap AdvertButton\nwait 2\ntap AdvertCloseButton\nwait 0.5\n"
         "tap AcceptButton\nwait 0.5\ntap BuyLivesButton\nwait 0.5\ntap RefillButton\nwait 0.5\n";
}

// The money and progress of a save, with absent keys read as the game reads them.
struct Progress {
  int coins = 1000;
  int lives = 5;
  int stock = 0;
  int nextLevel = 0;
  std::optional<int> stars;
  std::optional<int> score;
  bool operator==(const Progress&) const = default;
};

class KillAtEveryCommitTest : public ::testing::Test {
protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("mirthbay-kills-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "content" / "Levels");
    // The shipped prices, with one bubble for a continue and a one-second advert.
    std::ifstream shipped(fs::path(KorrinMirthbay::testpaths::DataDirectory()) / "GameConfiguration.json");
    nlohmann::json config = nlohmann::json::parse(shipped);
    config["NumExtraBubbles"] = 1;
    config["DemoAdNetwork"]["Countdown"] = 1;
    std::ofstream(dir / "content" / "GameConfiguration.json") << config.dump(2);
    std::ofstream(dir / "content" / "Levels" / "1.txt") << kLevel;
    std::ofstream(dir / "session.txt") << Session();
  }
  void TearDown() override { fs::remove_all(dir); }

  // Runs the session on its own save; killAfter 0 runs it whole. The exit code: 137 for a kill.
  int RunSession(const fs::path& save, int killAfter) const {
    const std::string env = "MIRTHBAY_DATA_DIR=" + ShellQuote((dir / "content").string()) +
                            " MIRTHBAY_KILL_AFTER_COMMIT=" + std::to_string(killAfter) + " ";
    return RunShell(env + ShellQuote(KorrinMirthbay::testpaths::GameBinary()) + " script " +
                    ShellQuote((dir / "session.txt").string()) + " --headless --seed 1 --level 1 --data-dir " +
                    ShellQuote(save.string()) + " > /dev/null 2>&1")
        .ExitCode;
  }

  // SQLite's own verdict on the file, then its money and progress through the store command.
  static std::optional<Progress> Read(const fs::path& save, std::string& problem) {
    sqlite3* db = nullptr;
    std::string verdict;
    if (sqlite3_open_v2((save / "mirthbay.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
      sqlite3_exec(
          db, "PRAGMA integrity_check",
          [](void* out, int, char** values, char**) {
            *static_cast<std::string*>(out) += values[0] ? values[0] : "";
            return 0;
          },
          &verdict, nullptr);
    }
    sqlite3_close(db);
    if (verdict != "ok") {
      problem = "integrity check: " + verdict;
      return std::nullopt;
    }
    const auto dump = RunShell(ShellQuote(KorrinMirthbay::testpaths::GameBinary()) + " store dump --data-dir " +
                               ShellQuote(save.string()) + " 2>/dev/null");
    const nlohmann::json json = nlohmann::json::parse(dump.Output, nullptr, false);
    if (dump.ExitCode != 0 || !json.is_object()) {
      problem = "store dump failed: " + dump.Output;
      return std::nullopt;
    }
    Progress p;
    p.coins = json.value("mirthbay_num_coins", 1000);
    p.lives = json.value("mirthbay_num_lives", 5);
    p.stock = json.value("num_boosters_0", 0);
    p.nextLevel = json.value("mirthbay_next_level", 0);
    if (json.contains("level_stars_1")) p.stars = json["level_stars_1"].get<int>();
    if (json.contains("level_score_1")) p.score = json["level_score_1"].get<int>();
    return p;
  }

  fs::path dir;
};

// One whole move of the session from one save to the next, or "" when the change is none of
// them (half a purchase, a life too many, half a win).
std::string Move(const Progress& a, const Progress& b) {
  if (a == b) return "none";
  const bool winKept = b.nextLevel == a.nextLevel && b.stars == a.stars && b.score == a.score;
  const int coins = b.coins - a.coins;
  if (!winKept) {
    const bool whole = b.nextLevel >= 2 && b.stars && b.score;
    return whole && coins == 0 && b.lives == a.lives && b.stock == a.stock ? "win" : "";
  }
  if (coins == 0 && b.stock == a.stock && b.lives == a.lives - 1) return "attempt";
  if (coins == -240 && b.stock == a.stock + 3 && b.lives == a.lives) return "booster";
  if (coins == -450 && b.stock == a.stock && b.lives == a.lives) return "continue";
  if (coins == 500 && b.stock == a.stock && b.lives == a.lives) return "advert";
  if (coins == -600 && b.stock == a.stock && b.lives == 5 && a.lives < 5) return "refill";
  return "";
}

TEST_F(KillAtEveryCommitTest, EveryCommitOfASessionLeavesAWholeSave) {
  ASSERT_EQ(RunSession(dir / "whole", 0), 0) << "the session runs to its end";
  std::string problem;
  const std::optional<Progress> whole = Read(dir / "whole", problem);
  ASSERT_TRUE(whole) << problem;

  // Kills after commit 1, 2, ... until a run ends before its kill: every commit was tried.
  std::vector<Progress> saves{Progress{}};
  int commits = 0;
  constexpr int kParallel = 3;
  constexpr int kMostCommits = 400;
  for (int first = 1; commits == 0 && first < kMostCommits; first += kParallel) {
    std::vector<std::future<int>> runs;
    for (int n = first; n < first + kParallel; ++n)
      runs.push_back(std::async(std::launch::async, [this, n] { return RunSession(dir / std::to_string(n), n); }));
    for (int n = first; n < first + kParallel; ++n) {
      const int code = runs[static_cast<std::size_t>(n - first)].get();
      if (commits != 0) continue;
      if (code == 0) {
        commits = n - 1;
        continue;
      }
      ASSERT_EQ(code, 137) << "the run to be killed after commit " << n << " failed otherwise";
      const std::optional<Progress> save = Read(dir / std::to_string(n), problem);
      ASSERT_TRUE(save) << "after commit " << n << ": " << problem;
      saves.push_back(*save);
      fs::remove_all(dir / std::to_string(n));
    }
  }
  ASSERT_GT(commits, 0) << "the session never ended within " << kMostCommits << " commits";
  saves.push_back(*whole);
  std::cout << "[ info ] " << commits << " commits, each killed once\n";

  std::map<std::string, int> moves;
  for (std::size_t k = 1; k < saves.size(); ++k) {
    const std::string move = Move(saves[k - 1], saves[k]);
    EXPECT_NE(move, "") << "after commit " << k << ": coins " << saves[k - 1].coins << " -> " << saves[k].coins
                        << ", lives " << saves[k - 1].lives << " -> " << saves[k].lives << ", stock "
                        << saves[k - 1].stock << " -> " << saves[k].stock << ", next level " << saves[k - 1].nextLevel
                        << " -> " << saves[k].nextLevel << ", stars " << saves[k].stars.value_or(-1) << ", score "
                        << saves[k].score.value_or(-1);
    ++moves[move];
  }
  // The session did what it was written to do, each purchase once and one life per attempt.
  EXPECT_EQ(moves["attempt"], 2);
  EXPECT_EQ(moves["booster"], 1);
  EXPECT_EQ(moves["continue"], 1);
  EXPECT_EQ(moves["advert"], 1);
  EXPECT_EQ(moves["refill"], 1);
  EXPECT_GE(moves["win"], 1);
}

}  // namespace
