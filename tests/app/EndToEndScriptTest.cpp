// The real game run from a script: one level from its goals popup to the win popup, a replay,
// a loss that is given up, and back to the level map, read back with `state` and `store dump`.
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

// Two shots. Straight up pops the three blues with the fish (score 40: one star); shots at 60
// and 120 degrees land apart from them, and the level is lost.
const char* kLevel =
    "MODE 1\nSIZE 9/3\nLIMIT 0/2\nCOLOR LIMIT 1\nSTARS 30/60/5000\nPOWERUPS 0/0/0/0\n"
    "0 0 0 1 61 1 0 0 0 0\n0 0 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 0 0 0\n";

// A press above the shooter along an angle, dragged there and released.
std::string Shot(int x, int y) {
  const std::string at = std::to_string(x) + " " + std::to_string(y);
  return "press " + at + "\nframes 1\nmove " + at + "\nframes 1\nrelease\n";
}

class EndToEndScriptTest : public ::testing::Test {
protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("mirthbay-e2e-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "content" / "Levels");
    fs::copy_file(fs::path(KorrinMirthbay::testpaths::DataDirectory()) / "GameConfiguration.json",
                  dir / "content" / "GameConfiguration.json");
    std::ofstream(dir / "content" / "Levels" / "1.txt") << kLevel;
  }
  void TearDown() override { fs::remove_all(dir); }

  std::string Path(const std::string& name) const { return (dir / name).string(); }
  int Shell(const std::string& command, std::string* output = nullptr) {
    KorrinMirthbay::shelltest::ShellRun run = KorrinMirthbay::shelltest::RunShell(command);
    if (output) *output = run.Output;
    return run.ExitCode;
  }
  nlohmann::json State(const std::string& name) {
    std::ifstream in(dir / name);
    return nlohmann::json::parse(in, nullptr, false);
  }

  fs::path dir;
};

TEST_F(EndToEndScriptTest, ALevelFromItsGoalsToTheWinThenAReplayLostAndGivenUp) {
  const std::string script = "wait 0.5\nstate " + Path("goals.json") + "\nwait 1.5\n" + Shot(540, 1080) +
                             "wait 3\nstate " + Path("won.json") + "\ntap ReplayButton\nwait 1\n" + Shot(790, 1147) +
                             "wait 2\n" + Shot(290, 1147) + "wait 3\nstate " + Path("lost.json") +
                             "\ntap QuitButton\nwait 1.5\nstate " + Path("lose.json") +
                             "\ntap CloseButton\nwait 1.5\nstate " + Path("map.json") + "\n";
  std::ofstream(dir / "run.txt") << script;
  std::string log;
  const std::string env = "MIRTHBAY_DATA_DIR=" + Path("content") + " ";
  ASSERT_EQ(Shell(env + KorrinMirthbay::testpaths::GameBinary() + " script " + Path("run.txt") +
                      " --headless --seed 1 --level 1 --data-dir " + Path("save") + " 2>&1",
                  &log),
            0)
      << log;

  struct Step {
    const char* file;
    const char* scene;
    const char* popup;  // the only open popup, or none
    int lives;
  };
  const Step steps[] = {
      {"goals.json", "Game", "Popups/LevelGoalsPopup", 5},  // the life goes when the goals close
      {"won.json", "Game", "Popups/Win", 4},
      {"lost.json", "Game", "Popups/OutOfBubblesPopup", 3},  // the replay took one
      {"lose.json", "Game", "Popups/Lose", 3},
      {"map.json", "Levels", nullptr, 3},
  };
  for (const Step& step : steps) {
    nlohmann::json state = State(step.file);
    ASSERT_TRUE(state.is_object()) << step.file << "\n" << log;
    EXPECT_EQ(state["scene"], step.scene) << step.file;
    EXPECT_EQ(state["popups"], step.popup ? nlohmann::json::array({step.popup}) : nlohmann::json::array()) << step.file;
    EXPECT_EQ(state["store"]["mirthbay_num_lives"], step.lives) << step.file;
  }
  EXPECT_EQ(State("won.json")["inputLocked"], false);

  std::string dump;
  ASSERT_EQ(
      Shell(KorrinMirthbay::testpaths::GameBinary() + " store dump --data-dir " + Path("save") + " 2>/dev/null", &dump),
      0);
  nlohmann::json save = nlohmann::json::parse(dump, nullptr, false);
  EXPECT_EQ(save["level_stars_1"], 1);
  EXPECT_EQ(save["level_score_1"], 40);
  EXPECT_EQ(save["mirthbay_num_lives"], 3);
  EXPECT_EQ(save["mirthbay_next_level"], 2);
}

}  // namespace
