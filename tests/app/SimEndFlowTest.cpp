// `sim` plays a whole attempt as a player would: the goals popup first, then the shots and
// the popup buttons of the list, against a save in a folder; `store dump` reads that save.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "TestPaths.h"
#include "app/ShellCommand.h"

namespace {

namespace fs = std::filesystem;

// One blue shot straight up pops the three blues with the fish: a win that scores 80.
const char* kWinnable =
    "MODE 1\nSIZE 9/2\nLIMIT 0/5\nCOLOR LIMIT 1\nSTARS 30/60/5000\nPOWERUPS 0/0/0/0\n"
    "0 0 0 1 61 1 0 0 0 0\n0 0 0 0 0 0 0 0 0\n";
// One shot that cannot reach the fish in the corner: a loss.
const char* kLosing =
    "MODE 1\nSIZE 10/2\nLIMIT 0/1\nCOLOR LIMIT 1\nSTARS 100/200/300\nPOWERUPS 0/0/0/0\n"
    "61 0 0 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 0 0\n";

class SimEndFlowTest : public ::testing::Test {
protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("mirthbay-simflow-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  std::string Level(const std::string& name, const char* text) {
    std::ofstream(dir / name) << text;
    return (dir / name).string();
  }
  nlohmann::json Run(const std::string& arguments) {
    const std::string command = KorrinMirthbay::testpaths::GameBinary() + " " + arguments + " 2>/dev/null";
    const KorrinMirthbay::shelltest::ShellRun run = KorrinMirthbay::shelltest::RunShell(command);
    EXPECT_EQ(run.ExitCode, 0) << arguments << "\n" << run.Output;
    return nlohmann::json::parse(run.Output, nullptr, false);
  }
  nlohmann::json Sim(const std::string& file, const std::string& shots) {
    return Run("sim --level-file " + file + " --data-dir " + (dir / "save").string() + " --shots " + shots);
  }
  nlohmann::json Save() { return Run("store dump --data-dir " + (dir / "save").string()); }

  fs::path dir;
};

TEST_F(SimEndFlowTest, AWinUnderTheFilesLevelNumberStoresItsStarsAndBestScore) {
  nlohmann::json won = Sim(Level("12.txt", kWinnable), "90");
  EXPECT_EQ(won["gameWon"], true);
  EXPECT_EQ(won["popup"], "Popups/Win");
  EXPECT_EQ(won["stars"], 2);
  EXPECT_GE(won["seconds"].get<double>(), 1.5) << "the goals popup shows first";
  nlohmann::json save = Save();
  EXPECT_EQ(save["level_stars_12"], 2);
  EXPECT_EQ(save["level_score_12"], won["score"]);
  EXPECT_EQ(save["mirthbay_num_lives"], 4) << "one life for the attempt";

  // Replay spends a life, close leaves for the level map.
  nlohmann::json left = Sim((dir / "12.txt").string(), "90,replay,90,close");
  EXPECT_EQ(left["popup"], nullptr);
  EXPECT_EQ(left["scene"], "Levels");
  EXPECT_EQ(Save()["mirthbay_num_lives"], 2);
}

TEST_F(SimEndFlowTest, ALossOffersTheContinueAndQuitEndsOnTheLosePopup) {
  const std::string file = Level("level.txt", kLosing);
  nlohmann::json offer = Sim(file, "90");
  EXPECT_EQ(offer["gameLost"], true);
  EXPECT_EQ(offer["popup"], "Popups/OutOfBubblesPopup");
  EXPECT_EQ(offer["stars"], nullptr);
  nlohmann::json lost = Sim(file, "90,quit");
  EXPECT_EQ(lost["popup"], "Popups/Lose");
  nlohmann::json save = Save();
  EXPECT_EQ(save["mirthbay_last_selected_level"], 1) << "a file not named by a number plays as level 1";
  EXPECT_FALSE(save.contains("level_stars_1"));

  nlohmann::json continued = Sim(file, "90,continue");
  EXPECT_EQ(continued["gameLost"], false);
  EXPECT_EQ(continued["popup"], nullptr);
  EXPECT_EQ(continued["numBubblesLeft"], 5);
  EXPECT_EQ(Save()["mirthbay_num_coins"], 1000 - 450);
}

}  // namespace
