// Runs the real binary's `sim` subcommand: its failures, its seed and how far it plays.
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

// Keeps the two output streams apart, so a test can parse standard output as JSON while it
// searches standard error for messages.
struct CommandRun {
  int ExitCode = -1;  // -1 when the process did not exit (a signal, an abort)
  std::string Output;
  std::string Errors;
};

using KorrinMirthbay::shelltest::ShellQuote;

// Each test starts with its own folder, named after the process id so that test processes running
// side by side do not share files. TearDown removes it with everything the test wrote, data copies
// included.
class SimCommandTest : public ::testing::Test {
protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("mirthbay-sim-" + std::to_string(::getpid()));
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  std::string Write(const std::string& name, const std::string& text) {
    // The name may hold a subfolder, and an ofstream does not create folders, so the parent is
    // made first.
    fs::create_directories((dir / name).parent_path());
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before a command reads it.
    std::ofstream(dir / name, std::ios::binary) << text;
    return (dir / name).string();
  }

  // `env` goes before the command, e.g. "MIRTHBAY_DATA_DIR=/x".
  CommandRun Sim(const std::string& arguments, const std::string& env = "") {
    const std::string errors = (dir / "stderr.txt").string();
    // The environment text goes in unquoted so that the shell takes it as an assignment. Callers
    // must quote the value themselves, as DataDirWith does.
    const std::string command = env + " " + ShellQuote(KorrinMirthbay::testpaths::GameBinary()) + " sim " + arguments +
                                " 2>" + ShellQuote(errors);
    const KorrinMirthbay::shelltest::ShellRun shell = KorrinMirthbay::shelltest::RunShell(command);
    CommandRun run;
    run.ExitCode = shell.ExitCode;
    run.Output = shell.Output;
    // Read after RunShell has returned. The next run truncates the same file, so the text is
    // copied into the result here.
    std::ifstream in(errors);
    run.Errors.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return run;
  }

  nlohmann::json Outcome(const CommandRun& run) {
    EXPECT_EQ(run.ExitCode, 0) << run.Errors;
    // With exceptions turned off, output that is not JSON gives a discarded value instead of
    // throwing out of the test.
    return nlohmann::json::parse(run.Output, nullptr, false);
  }

  // A data folder like the shipped one, with one file replaced.
  std::string DataDirWith(const std::string& file, const std::string& text) {
    // The counter gives each call a fresh copy. One test can then hold several broken data folders
    // at once, as the table of failures does.
    const fs::path data = dir / ("data-" + std::to_string(++dataDirs));
    fs::copy(KorrinMirthbay::testpaths::DataDirectory(), data,
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    std::ofstream(data / file, std::ios::binary | std::ios::trunc) << text;
    return "MIRTHBAY_DATA_DIR=" + ShellQuote(data.string());
  }

  fs::path dir;
  int dataDirs = 0;
};

// Three blue fish in a row: the first shot straight up wins with nine bubbles to spare.
const char* const kWonByOneShot = "MODE 1\nSIZE 3/1\nLIMIT 0/10\nSTARS 10/20/30\n61 61 61\n0\n";

TEST_F(SimCommandTest, FailuresEndWithAnErrorAndANonZeroExitCode) {
  const std::string shortBoard = Write("short.txt", "MODE 1\nSIZE 4/3\nLIMIT 0/10\nSTARS 1/2/3\n61 1 1 1\n");
  // This level plays through without trouble, so in the two screenshot cases the picture is what
  // fails.
  const std::string won = Write("won.txt", kWonByOneShot);
  struct Case {
    std::string Arguments;
    std::string Env;
    std::string Says;
  };
  // The first level announces three rows but has one, and the second path is a folder. The first
  // seed is 2 to the power 64, one more than an unsigned 64-bit number holds. For the screenshots,
  // one path lies in a folder that does not exist, and /dev/full opens but refuses the data with a
  // full-disk error.
  const Case cases[] = {
      {"--level-file " + ShellQuote(shortBoard) + " --shots 90", "", "only 1 tile rows"},
      {"--level-file " + ShellQuote(dir.string()) + " --shots 90", "", "cannot read level file"},
      {"--level 1 --shots 90 --seed 18446744073709551616", "", "--seed"},
      {"--level 1 --shots 90 --seed 1e23", "", "--seed"},
      {"--level 1 --shots 90 --seed -1", "", "--seed"},
      {"--level 1 --shots 90", DataDirWith("GameConfiguration.json", "{ not json"), "configuration"},
      {"--level 1 --shots 90", DataDirWith("Levels/1.txt", "MODE 1\nSIZE 4/0\n0\n"), "level 1 cannot be played"},
      {"--level-file " + ShellQuote(won) + " --shots 90 --screenshot " +
           ShellQuote((dir / "missing" / "a.png").string()),
       "", "screenshot"},
      {"--level-file " + ShellQuote(won) + " --shots 90 --screenshot /dev/full", "", "screenshot"},
  };
  for (const Case& c : cases) {
    const CommandRun run = Sim(c.Arguments, c.Env);
    // Greater than zero, not just different from it: a crash gives -1 and must not pass as an
    // orderly failure.
    EXPECT_GT(run.ExitCode, 0) << c.Arguments << "\n" << run.Errors;
    EXPECT_NE(run.Errors.find(c.Says), std::string::npos) << c.Arguments << "\n" << run.Errors;
  }
}

TEST_F(SimCommandTest, AWonLevelIsPlayedToTheEndOfItsLeftoverBubbles) {
  const nlohmann::json outcome =
      Outcome(Sim("--level-file " + ShellQuote(Write("won.txt", kWonByOneShot)) + " --shots 90"));
  ASSERT_TRUE(outcome.value("gameWon", false)) << outcome.dump();
  EXPECT_EQ(outcome["numBubblesLeft"], 0) << outcome.dump();
  // The three fish, the shot and the nine leftover bubbles, 10 points each.
  EXPECT_EQ(outcome["score"], 130) << outcome.dump();
}

// One colour over 24 rows: a shot at the bottom pops the whole group, the fish in the top row
// with it, however far the group reaches from where the shot landed.
TEST_F(SimCommandTest, AGroupSpanningATallBoardPopsWhole) {
  std::string level = "MODE 1\nSIZE 3/24\nLIMIT 0/10\nSTARS 10/20/30\n61 1 1\n";
  // Row 0 is already in the header text, so the loop adds rows 1 to 23. Odd rows are one tile
  // shorter: 12 rows of three and 12 of two make 60 pieces in one group.
  for (int row = 1; row < 24; ++row) level += row % 2 ? "1 1\n" : "1 1 1\n";
  const CommandRun run = Sim("--level-file " + ShellQuote(Write("tall.txt", level + "0\n")) + " --shots 90");
  const nlohmann::json outcome = Outcome(run);
  EXPECT_TRUE(outcome.value("gameWon", false)) << outcome.dump();
  // The level could be won and still log an error on the way, so the log is checked as well.
  EXPECT_EQ(run.Errors.find("[error]"), std::string::npos) << run.Errors;
}

TEST_F(SimCommandTest, TheDeadZoneEdgesAreRefusedAndTheSeedFixesAnAllRandomBoard) {
  // Both angles are refused, and a refused angle does not count as a shot.
  const nlohmann::json edges = Outcome(Sim("--level 1 --shots 30,150"));
  EXPECT_EQ(edges["refused"], 2) << edges.dump();
  EXPECT_EQ(edges["shots"], 0) << edges.dump();

  const std::string random =
      Write("random.txt", "MODE 1\nSIZE 6/2\nLIMIT 0/10\nSTARS 1/2/3\n11 12 13 14 15 16\n11 11 11 11 11\n0\n");
  // The first run is the reference. The whole JSON result must match in three more processes, so a
  // difference in any reported value fails the test.
  const nlohmann::json first = Outcome(Sim("--level-file " + ShellQuote(random) + " --shots 100 --seed 7"));
  for (int run = 0; run < 3; ++run) {
    const nlohmann::json again = Outcome(Sim("--level-file " + ShellQuote(random) + " --shots 100 --seed 7"));
    EXPECT_EQ(again, first);
  }
}

}  // namespace
