// The shops' advert buttons end to end: the real game, headless, on a save prepared with the
// store command, driven by scripts that tap buttons by name and write the game's state.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "TestPaths.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

class AdvertScriptTest : public ::testing::Test {
protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("mirthbay-advert-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  int Mirthbay(const std::string& arguments) {
    const std::string command =
        KorrinMirthbay::testpaths::GameBinary() + " " + arguments + " >> " + (dir / "out.txt").string() + " 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  void SetStored(const std::string& key, int value) {
    ASSERT_EQ(Mirthbay("store set " + key + " " + std::to_string(value) + " --data-dir " + (dir / "save").string()), 0);
  }
  // Runs the script; "STATE n" in it becomes a state file that State(n) reads back.
  void RunScript(std::string script) {
    for (std::size_t at = script.find("STATE "); at != std::string::npos; at = script.find("STATE ", at)) {
      script.replace(at, 6, "state " + (dir / "state").string());
    }
    std::ofstream(dir / "run.txt") << script;
    ASSERT_EQ(
        Mirthbay("script " + (dir / "run.txt").string() + " --headless --seed 1 --data-dir " + (dir / "save").string()),
        0)
        << Output();
  }
  json State(int n) const {
    std::ifstream in(dir / ("state" + std::to_string(n) + ".json"));
    return json::parse(in);
  }
  std::string Output() const {
    std::ifstream in(dir / "out.txt");
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }

  fs::path dir;
};

// The home screen, the network up and both advert slots loaded.
const char* const kHomeWithAdvertsLoaded = "wait 3\n";

TEST_F(AdvertScriptTest, WatchingAnAdvertFromTheLivesPopupRefillsLives) {
  SetStored("mirthbay_num_lives", 2);
  RunScript(std::string(kHomeWithAdvertsLoaded) +
            "tap BuyLivesButton\nwait 1\ntap AdvertButton\nwait 1\nSTATE 1.json\n"
            "wait 5\ntap AdvertCloseButton\nwait 1\nSTATE 2.json\n"
            "tap AcceptButton\nwait 1\nSTATE 3.json\n");
  EXPECT_EQ(State(1)["popups"], json::array({"Popups/Life"}));
  EXPECT_EQ(State(1)["store"]["mirthbay_num_lives"], 2);
  EXPECT_EQ(State(2)["popups"], json::array({"Popups/Life", "Popups/TipsMessage"})) << Output();
  EXPECT_EQ(State(2)["store"]["mirthbay_num_lives"], 5);
  // Accepting the message closes it and then the lives popup.
  EXPECT_EQ(State(3)["popups"], json::array());
  EXPECT_EQ(State(3)["store"]["mirthbay_num_lives"], 5);
}

TEST_F(AdvertScriptTest, WatchingAnAdvertFromTheCoinPopupAddsTheRewardOnce) {
  SetStored("mirthbay_num_coins", 300);
  RunScript(std::string(kHomeWithAdvertsLoaded) +
            "tap BuyCoinsButton\nwait 1\ntap AdvertButton\nwait 1\nSTATE 1.json\n"
            "wait 5\ntap AdvertCloseButton\nwait 1\nSTATE 2.json\n"
            "tap AcceptButton\nwait 3\nSTATE 3.json\n");
  EXPECT_EQ(State(1)["popups"], json::array({"Popups/GetCoins"}));
  EXPECT_EQ(State(2)["popups"], json::array({"Popups/GetCoins", "Popups/TipsMessage"})) << Output();
  // The configured reward of the shipped coin slot, added once.
  EXPECT_EQ(State(2)["store"]["mirthbay_num_coins"], 800);
  EXPECT_EQ(State(3)["store"]["mirthbay_num_coins"], 800);
  EXPECT_EQ(State(3)["popups"], json::array());
}

TEST_F(AdvertScriptTest, ClosingTheAdvertEarlyGrantsNothing) {
  SetStored("mirthbay_num_lives", 2);
  SetStored("mirthbay_num_coins", 300);
  RunScript(std::string(kHomeWithAdvertsLoaded) +
            "tap BuyLivesButton\nwait 1\ntap AdvertButton\nwait 2\ntap AdvertCloseButton\nwait 1\nSTATE 1.json\n"
            "tap CloseButton\nwait 1\ntap BuyCoinsButton\nwait 1\ntap AdvertButton\nwait 2\ntap AdvertCloseButton\n"
            "wait 1\nSTATE 2.json\n");
  // No answer: no message, and the advert popup stays open for another try.
  EXPECT_EQ(State(1)["popups"], json::array({"Popups/Life"})) << Output();
  EXPECT_EQ(State(1)["store"]["mirthbay_num_lives"], 2);
  EXPECT_EQ(State(2)["popups"], json::array({"Popups/GetCoins"}));
  EXPECT_EQ(State(2)["store"]["mirthbay_num_coins"], 300);
}

}  // namespace
