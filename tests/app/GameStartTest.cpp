// Runs the real binary with a save on disk and ends it with quit signals.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <utility>

#include "TestPaths.h"
#include "app/ShellCommand.h"
#include "engine/ScopedEnv.h"

namespace {

namespace fs = std::filesystem;

// Gives each test an empty save folder and helpers to run the binary on it. Clearing the folder
// first removes what a killed test with the same process id may have left.
class GameStartTest : public ::testing::Test {
protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("mirthbay-start-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "save");
  }
  void TearDown() override { fs::remove_all(dir); }

  int Run(const std::string& arguments) {
    const std::string command =
        KorrinMirthbay::testpaths::GameBinary() + " " + arguments + " > " + (dir / "out.txt").string() + " 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  // Reads the save through the binary's own store command. Exceptions are off in the parser, so
  // bad output yields a discarded value for which is_object() is false; callers check that or the
  // values they need.
  nlohmann::json Dump() {
    using KorrinMirthbay::shelltest::ShellQuote;
    const std::string command =
        ShellQuote(KorrinMirthbay::testpaths::GameBinary()) + " store dump --data-dir " + ShellQuote(Save());
    return nlohmann::json::parse(KorrinMirthbay::shelltest::RunShell(command).Output, nullptr, false);
  }

  std::string Save() const { return (dir / "save").string(); }
  // Writes to the same run.txt at each call, so only the latest script exists. The stream is
  // closed before the path is returned.
  std::string Script(const std::string& text) {
    std::ofstream(dir / "run.txt") << text;
    return (dir / "run.txt").string();
  }

  fs::path dir;
};

// 2147483647 is the largest 32-bit int, so adding one to the stored level would overflow. The
// value goes in through the store command, then a scripted tap on the play button must still reach
// the map.
TEST_F(GameStartTest, AHugeStoredNextLevelStillLeadsToTheMap) {
  ASSERT_EQ(Run("store set mirthbay_next_level 2147483647 --data-dir " + Save()), 0);
  const std::string state = (dir / "state.json").string();
  ASSERT_EQ(Run("script " + Script("wait 0.5\ntap PlayButton\nwait 1\nstate " + state + "\n") +
                " --headless --data-dir " + Save()),
            0);
  std::ifstream in(state);
  const nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
  EXPECT_EQ(json.value("scene", ""), "Levels") << json.dump();
}

// A save that cannot be opened, or a damaged one moved aside for a new one, is never passed off
// as the player's: the game says so on its first screen.
TEST_F(GameStartTest, ASaveThatIsNotThePlayersIsToldOnScreen) {
  // Each entry prepares the save path in its own way. A folder cannot be opened as a database, and
  // 4096 bytes of 'x' lack the header that an SQLite file starts with.
  const std::pair<const char*, std::function<void()>> cases[] = {
      {"a folder where the file should be", [this] { fs::create_directories(dir / "save" / "mirthbay.db"); }},
      {"a damaged file", [this] { std::ofstream(dir / "save" / "mirthbay.db") << std::string(4096, 'x'); }},
  };
  for (const auto& [what, damage] : cases) {
    // The folder is made anew for each case, so nothing the first leaves there reaches the second.
    fs::remove_all(dir / "save");
    fs::create_directories(dir / "save");
    damage();
    const std::string state = (dir / "state.json").string();
    ASSERT_EQ(Run("script " + Script("wait 2\nstate " + state + "\n") + " --headless --data-dir " + Save()), 0) << what;
    std::ifstream in(state);
    const nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
    // The whole array is compared, so the alert must be open and be the only popup.
    EXPECT_EQ(json.value("popups", nlohmann::json::array()), nlohmann::json::array({"Popups/AlertPopup"}))
        << what << ": " << json.dump();
  }
}

TEST_F(GameStartTest, SigtermSigintAndSighupEndARunNormallyWithTheSaveIntact) {
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
    fs::remove_all(dir / "save");
    // An hour is far longer than the test lasts, so the script does not end by itself and the
    // signal has to end the run.
    const std::string script = Script("wait 3600\n");
    const std::string& binary = KorrinMirthbay::testpaths::GameBinary();
    // The test forks by itself instead of using Run, because it needs the process id of the game
    // to signal it, with no shell in between.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      const std::string save = Save();
      std::freopen("/dev/null", "w", stdout);
      std::freopen("/dev/null", "w", stderr);
      // The argument list is variadic, so its end must be a null of pointer type, hence the cast.
      execl(binary.c_str(), binary.c_str(), "script", script.c_str(), "--headless", "--data-dir", save.c_str(),
            static_cast<char*>(nullptr));
      // Reached only if execl fails. _exit leaves without running the exit handlers or flushing
      // the buffers that the child copied from the test process.
      _exit(127);
    }
    // The save file appears once the game has started; the signal comes in the middle of play.
    for (int i = 0; i < 600 && !fs::exists(dir / "save" / "mirthbay.db"); ++i) {
      // Polls for at most 600 * 50 ms = 30 seconds, and stops as soon as the file exists.
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // The file appears before the game is fully under way, so this gives it half a second more.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    ::kill(child, signal);
    int status = 0;
    ::waitpid(child, &status, 0);
    // WIFEXITED is true only when the process exited by itself; the default action of these
    // signals would end it as signalled.
    EXPECT_TRUE(WIFEXITED(status)) << "signal " << signal << " ended the process by force";
    // The save is read after waitpid, when the game is gone and can no longer write to it.
    const nlohmann::json save = Dump();
    ASSERT_TRUE(save.is_object()) << "signal " << signal;
    // The fallback 0 differs from the expected 5, so a missing key fails too.
    EXPECT_EQ(save.value("mirthbay_num_lives", 0), 5) << save.dump();
  }
}

// MIRTHBAY_CACHE_DIR gives the made sounds and the painted art a folder of their own, shared by
// runs on fresh saves; the save folder then holds the save alone.
TEST_F(GameStartTest, ACacheFolderOfItsOwnKeepsSoundsAndArtOutOfTheSave) {
  const char* shared = std::getenv("MIRTHBAY_CACHE_DIR");
  // A cache folder named in the environment is used if it is not empty text, and it outlives the
  // test; otherwise one inside the test's folder is removed with it. The path is copied here,
  // before the variable is set again.
  const fs::path cache = shared && *shared ? fs::path(shared) : dir / "cache";
  const ScopedEnv cacheDir("MIRTHBAY_CACHE_DIR", cache.c_str());
  ASSERT_EQ(Run("script " + Script("wait 0.2\n") + " --headless --data-dir " + Save()), 0);
  for (const auto& entry : fs::directory_iterator(dir / "save")) {
    // A prefix test, because SQLite can keep companion files such as mirthbay.db-wal beside the
    // database.
    EXPECT_EQ(entry.path().filename().string().rfind("mirthbay.db", 0), 0u) << entry.path();
  }
  EXPECT_TRUE(fs::exists(cache / "art-cache.bin"));
  bool effects = false;
  for (const auto& entry : fs::directory_iterator(cache)) {
    // Only the start of the name is fixed here, so the folder is searched instead of asking for
    // one file.
    effects = effects || entry.path().filename().string().rfind("sounds-effects-", 0) == 0;
  }
  EXPECT_TRUE(effects);
}

}  // namespace
