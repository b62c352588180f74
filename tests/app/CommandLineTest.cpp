/*
 * Runs the game binary through the shell and checks what a user sees on the console: exit codes,
 * error messages, help texts and how much is logged. Each test calls the fixture's Run, which
 * sends both output streams to one file in a temporary folder, reads it back into a shared string
 * and returns the exit code. That string holds the last run alone, so a test must look at it
 * before it calls Run again. Tables of arguments and expected messages drive the error cases.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "TestPaths.h"

namespace {

namespace fs = std::filesystem;

class CommandLineTest : public ::testing::Test {
protected:
  // Creates the test's folder and, inside it, an empty one that serves as the "no level files"
  // case.
  void SetUp() override {
    dir = fs::temp_directory_path() / ("mirthbay-cli-" + std::to_string(::getpid()));
    fs::create_directories(dir / "empty");
  }
  void TearDown() override { fs::remove_all(dir); }

  // Runs the binary with a shell prefix (environment) and arguments; keeps what it printed.
  int Run(const std::string& prefix, const std::string& args) {
    // The redirection order matters: stdout goes to the file first, then stderr joins it, so
    // messages on either stream are caught.
    const std::string command = prefix + " " + KorrinMirthbay::testpaths::GameBinary() + " " + args + " > " +
                                (dir / "out.txt").string() + " 2>&1";
    const int status = std::system(command.c_str());
    std::ifstream in(dir / "out.txt");
    output.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // std::system returns a wait status, not an exit code; on Linux an exit code of 1 arrives as
    // 256. The result -1 lies outside the real exit codes, 0 to 255, and marks a shell that did
    // not exit normally.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  fs::path dir;
  std::string output;
};

TEST_F(CommandLineTest, WithoutADisplayTheWindowCommandsSaySoAndFail) {
  const std::string noDisplay = "env -u DISPLAY -u WAYLAND_DISPLAY";
  // env takes its -u options before any assignment, so each entry can extend the common prefix
  // either way. The driver is unset in one case and names one without a visible window in the
  // others; a script run without --headless needs a display as well.
  const std::pair<std::string, std::string> cases[] = {
      {noDisplay + " -u SDL_VIDEODRIVER", "play --data-dir " + (dir / "save").string()},
      {noDisplay + " SDL_VIDEODRIVER=dummy", "--data-dir " + (dir / "save").string()},
      {noDisplay + " SDL_VIDEODRIVER=offscreen", "script " + (dir / "none.txt").string() + " --memory-store"},
  };
  // The script has to exist, so that the missing display is the only reason to fail. The temporary
  // stream closes at the end of the statement, before the binary reads the file.
  std::ofstream(dir / "none.txt") << "wait 1\n";
  for (const auto& [env, args] : cases) {
    EXPECT_EQ(Run(env, args), 1) << args;
    // One line that says how to get a display; the display libraries' own lines stay hidden.
    EXPECT_EQ(output.rfind("no display: ", 0), 0u) << output;
    EXPECT_NE(output.find("Start it from a desktop session"), std::string::npos) << output;
    // One newline in all means a single, finished line.
    EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), 1) << output;
    // The word is kept out of this message but must appear in the help, which is checked after the
    // loop.
    EXPECT_EQ(output.find("headless"), std::string::npos) << output;
    EXPECT_EQ(output.find("XDG_RUNTIME_DIR"), std::string::npos) << output;
  }
  EXPECT_EQ(Run("", "--help"), 0);
  EXPECT_NE(output.find("--headless"), std::string::npos) << "the help names the way without a display";
}

TEST_F(CommandLineTest, MistakesAreNamedAndFail) {
  const std::string levels = KorrinMirthbay::testpaths::DataDirectory() + "/Levels";
  std::ofstream(dir / "run.txt") << "wait 0.1\n";
  // Each entry pairs arguments with a part of the message they must produce. The level number
  // 99999999999 does not fit in 32 bits, where the largest signed value is 2147483647, so its
  // message also shows that the number is not wrapped or cut. The entry for huge.txt only builds a
  // path; the file is made below, before the loop runs.
  const std::pair<std::string, std::string> cases[] = {
      {"--level abc", "'abc' is not a level number"},
      {"play --level 0", "level 0 does not exist"},
      {"sim --level 0 --shots 90", "level 0 does not exist"},
      {"levels parse " + levels, "is a folder; levels parse reads one level file"},
      {"levels check " + (dir / "empty").string(), "is a folder with no level files"},
      {"script " + (dir / "run.txt").string() + " --headless --memory-store --level 999", "there is no level 999"},
      {"--window 99999x99999", "is outside the sizes a window can have"},
      {"--window big", "is not WIDTHxHEIGHT"},
      // Endless or odd input is refused before it is read.
      {"levels parse /dev/zero", "is not a regular file"},
      {"levels check /dev/zero", "is not a regular file"},
      {"levels render /dev/zero --out " + (dir / "x.png").string(), "is not a regular file"},
      {"script /dev/zero --headless --memory-store", "is not a regular file"},
      {"sim --level-file /dev/zero --shots 90", "is not a regular file"},
      {"levels parse " + (dir / "huge.txt").string(), "is larger than 16 MB"},
      {"levels render 99999999999 --out " + (dir / "x.png").string(), "level 99999999999 does not exist"},
      {"bot --level 0", "level 0 does not exist"},
      {"bot --level 1 --seed -1", "expected a whole number from 0"},
      {"--clock-offset abc", "'abc' is not a number of seconds"},
      {"--clock-offset 999999999999", "is not in the range"},
  };
  { std::ofstream huge(dir / "huge.txt"); }
  // The block above closes the stream first. Growing the file to 17 * 1024 * 1024 = 17825792 bytes
  // puts it over the limit of 16 MB without writing any data.
  fs::resize_file(dir / "huge.txt", 17u * 1024 * 1024);
  for (const auto& [args, message] : cases) {
    EXPECT_NE(Run("", args), 0) << args;
    EXPECT_NE(output.find(message), std::string::npos) << args << "\n" << output;
  }
}

TEST_F(CommandLineTest, VersionAndHelpTellWhatANewcomerNeeds) {
  EXPECT_EQ(Run("", "--version"), 0);
  // rfind with position 0 can match only at the start, which makes it a prefix test.
  EXPECT_EQ(output.rfind("mirthbay ", 0), 0u) << output;
  EXPECT_EQ(Run("", "script --help"), 0);
  for (const char* text :
       {"wait SECONDS", "press X Y", "key NAME", "screenshot FILE", "1080 x 1920 reference screen"}) {
    EXPECT_NE(output.find(text), std::string::npos) << text;
  }
  EXPECT_EQ(Run("", "sim --help"), 0);
  EXPECT_NE(output.find("strictly between 30 and 150"), std::string::npos) << output;
}

TEST_F(CommandLineTest, AFolderOfLevelsIsCheckedFileByFile) {
  EXPECT_EQ(Run("", "levels check " + KorrinMirthbay::testpaths::DataDirectory() + "/Levels"), 0) << output;
  EXPECT_NE(output.find("a folder, checking its"), std::string::npos) << output;
}

TEST_F(CommandLineTest, TheConsoleStaysQuietUnlessAskedToTalk) {
  const std::string script = "script " + (dir / "run.txt").string() + " --headless --memory-store --seed 1 --level 1";
  std::ofstream(dir / "run.txt") << "wait 0.5\n";
  ASSERT_EQ(Run("", script), 0) << output;
  // Quiet is judged by the "[info]" tag alone, so other output does not fail the test.
  EXPECT_EQ(output.find("[info]"), std::string::npos) << output;
  ASSERT_EQ(Run("", script + " --verbose"), 0) << output;
  // This depends on the wording of one log line: renaming it in the game means changing it here.
  EXPECT_NE(output.find("GetColorBubblePool"), std::string::npos) << output;
}

}  // namespace
