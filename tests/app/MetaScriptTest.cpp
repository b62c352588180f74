// The real game from a fresh save: home, map, level start, a won level and back to the map;
// and the life refill across a closed game with a shifted clock.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "TestPaths.h"
#include "core/NextLifeTime.h"

namespace KorrinMirthbay {
namespace {

namespace fs = std::filesystem;

class MetaScriptTest : public ::testing::Test {
protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("mirthbay-meta-" + std::to_string(::getpid()));
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  int Mirthbay(const std::string& arguments, const std::string& environment = "") {
    const std::string command =
        environment + testpaths::GameBinary() + " " + arguments + " >> " + (dir / "out.txt").string() + " 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  // content: the folder of the game's content to play with (default: the shipped one).
  int RunScript(const std::string& script, const std::string& extra, const fs::path& content = {}) {
    std::ofstream(dir / "run.txt") << script;
    const std::string environment = content.empty() ? "" : "MIRTHBAY_DATA_DIR=" + content.string() + " ";
    return Mirthbay("script " + (dir / "run.txt").string() + " --headless --seed 1 " + extra, environment);
  }
  std::string State(const std::string& name) const { return "state " + (dir / (name + ".json")).string() + "\n"; }
  nlohmann::json Read(const std::string& name) const {
    std::ifstream in(dir / (name + ".json"));
    if (!in) return nlohmann::json::object();
    return nlohmann::json::parse(in, nullptr, false);
  }
  std::string Output() const {
    std::ifstream in(dir / "out.txt");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  fs::path dir;
};

// The game's content with a level 1 that one straight shot wins (it pops the fish with its two
// blue neighbours), so that the flow around a won level does not hang on how the shipped level 1
// plays, which the balancing changes.
fs::path ContentWithAOneShotLevel(const fs::path& dir) {
  const fs::path content = dir / "content";
  fs::create_directories(content / "Levels");
  const fs::path shipped = testpaths::DataDirectory();
  fs::copy_file(shipped / "GameConfiguration.json", content / "GameConfiguration.json");
  fs::copy_file(shipped / "Levels" / "2.txt", content / "Levels" / "2.txt");
  std::ofstream(content / "Levels" / "1.txt")
      << "MODE 1\nSIZE 10/2\nLIMIT 0/5\nCOLOR LIMIT 1\nSTARS 20/50/70\nPOWERUPS 0/0/0/0\n"
         "0 0 0 0 1 61 0 0 0 0\n0 0 0 0 0 0 0 0 0\n";
  return content;
}

// The one shot: a press and release straight above the held bubble.
std::string WinningShots() { return "press 540 1160\nmove 540 1160\nframes 2\nrelease\nwait 2.5\n"; }

TEST_F(MetaScriptTest, FromAFreshSaveThroughTheMapToAWonLevelAndBack) {
  const std::string script = "wait 1\n" + State("home") + "tap PlayButton\nwait 1.5\n" + State("map") +
                             "tap LevelButton1\nwait 0.5\n" + State("start") + "tap PlayButton\nwait 3\n" +
                             State("game") + WinningShots() + "wait 4\n" + State("won") +
                             "tap CloseButton\nwait 0.8\n" + State("walking") + "wait 1.5\n" + State("arrived");
  ASSERT_EQ(RunScript(script, "--memory-store", ContentWithAOneShotLevel(dir)), 0) << Output();

  EXPECT_EQ(Read("home")["scene"], "Home");
  const nlohmann::json map = Read("map");
  EXPECT_EQ(map["scene"], "Levels");
  EXPECT_EQ(map["map"]["avatarLevel"], 1);
  EXPECT_EQ(map["map"]["avatarWalking"], false) << "a fresh map has nothing to walk to";
  EXPECT_EQ(Read("start")["popups"], nlohmann::json::array({"Popups/Play"}));

  const nlohmann::json game = Read("game");
  EXPECT_EQ(game["scene"], "Game");
  EXPECT_EQ(game["store"]["mirthbay_last_selected_level"], 1);
  EXPECT_EQ(game["store"]["mirthbay_num_lives"], 4) << "the level took a life";

  const nlohmann::json won = Read("won");
  ASSERT_EQ(won["store"]["mirthbay_next_level"], 2)
      << "the scripted shot no longer wins the one-shot level 1 (see WinningShots)\n"
      << Output();
  EXPECT_EQ(won["store"]["mirthbay_unlocked_next_level"], 1);

  const nlohmann::json walking = Read("walking");
  EXPECT_EQ(walking["scene"], "Levels");
  EXPECT_EQ(walking["map"]["avatarLevel"], 1) << "the avatar starts above the won level";
  EXPECT_EQ(walking["map"]["avatarWalking"], true);
  const nlohmann::json arrived = Read("arrived");
  EXPECT_EQ(arrived["map"]["avatarLevel"], 2);
  EXPECT_EQ(arrived["map"]["avatarWalking"], false);
}

TEST_F(MetaScriptTest, AClockOffsetShowsTheLivesThatCameBackWhileTheGameWasClosed) {
  // One life, the next one due at a fixed moment; the game is opened ten minutes after it.
  using namespace std::chrono;
  const NextLifeTime::Moment due = time_point_cast<NextLifeTime::Ticks>(sys_days(year(2030) / 1 / 1));
  const auto offset = duration_cast<seconds>(due + minutes(10) - system_clock::now()).count();
  const std::string data = " --data-dir " + (dir / "save").string();
  ASSERT_EQ(Mirthbay("store set --type int" + data + " mirthbay_num_lives 1"), 0) << Output();
  // The stored text is a negative number: "--" keeps it from reading as an option.
  ASSERT_EQ(Mirthbay("store set --type string" + data + " -- mirthbay_next_life_time " + NextLifeTime::Encode(due)), 0)
      << Output();
  ASSERT_EQ(RunScript("wait 1\n" + State("home"), data + " --clock-offset " + std::to_string(offset)), 0) << Output();

  const nlohmann::json home = Read("home");
  EXPECT_EQ(home["scene"], "Home");
  // One life for the moment that passed, none more in ten minutes of a thirty-minute period.
  EXPECT_EQ(home["store"]["mirthbay_num_lives"], 2);
  const std::optional<NextLifeTime::Moment> next =
      NextLifeTime::Decode(home["store"]["mirthbay_next_life_time"].get<std::string>());
  ASSERT_TRUE(next.has_value());
  // The next life is due 1800 - 600 seconds after the reopening (give or take the second run).
  EXPECT_NEAR(static_cast<double>(duration_cast<seconds>(*next - due).count()), 600.0 + 1200.0, 3.0);
}

}  // namespace
}  // namespace KorrinMirthbay
