// Runs the real binary's `levels` subcommands.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/ShellCommand.h"

namespace {

using KorrinMirthbay::shelltest::RunMirthbay;
using KorrinMirthbay::shelltest::ShellQuote;
using KorrinMirthbay::shelltest::ShellRun;

// Gives each test a directory of its own, named by the process id and the fixture's address, so
// that test processes running side by side do not share files.
class LevelsCommandTest : public ::testing::Test {
protected:
  void SetUp() override {
    directory = std::filesystem::temp_directory_path() / ("mirthbay-levels-cli-" + std::to_string(::getpid()) + "-" +
                                                          std::to_string(reinterpret_cast<std::uintptr_t>(this)));
    std::filesystem::create_directories(directory);
  }
  void TearDown() override { std::filesystem::remove_all(directory); }
  std::string Write(const std::string& name, const std::string& text) {
    // The temporary stream closes at the end of this statement, so the text is on disk before a
    // command reads it.
    std::ofstream(directory / name) << text;
    return (directory / name).string();
  }
  std::filesystem::path directory;
};

TEST_F(LevelsCommandTest, CheckPassesOnTheShippedLevelsAndPointsAtFaults) {
  const ShellRun shipped = RunMirthbay("levels check");
  EXPECT_EQ(shipped.ExitCode, 0) << shipped.Output;

  // The fault sits in the fifth line, "2 2 39 0", where 39 starts at the fifth character; hence
  // the :5:5: expected below.
  const std::string bad = Write("7.txt", "MODE 7\nSIZE 4/2\nSTARS 10/20/30\n1 1 64 2\n2 2 39 0\n0\n");
  const ShellRun run = RunMirthbay("levels check " + ShellQuote(bad));
  EXPECT_EQ(run.ExitCode, 1);
  EXPECT_NE(run.Output.find(bad + ":5:5: tile code 39 names blocker 9"), std::string::npos) << run.Output;
}

TEST_F(LevelsCommandTest, ParsePrintsTheDescriptionAsJson) {
  const std::string file =
      Write("2.txt", "MODE 2\nSIZE 4/2\nLIMIT 0/22\nSTARS 10/20/30\nPOWERUPS 1/0/1/0\n1 1 64 2\n2 2 1\n0\n");
  // Standard error is dropped here, because a single message mixed into the output would break the
  // JSON parse.
  const ShellRun run = RunMirthbay("levels parse " + ShellQuote(file), false);
  ASSERT_EQ(run.ExitCode, 0) << run.Output;
  const auto json = nlohmann::json::parse(run.Output);
  EXPECT_EQ(json["Number"], 2);
  EXPECT_EQ(json["Rows"], 2);
  EXPECT_EQ(json["NumBubbles"], 22);
  // The text gives only three numbers for this row; the description fills it up to ten with zeros.
  EXPECT_EQ(json["Tiles"][1], (std::vector<int>{2, 2, 1, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(json["AvailableColors"], (std::vector<int>{1, 1, 4, 2, 2, 2, 1}));
  EXPECT_EQ(json["Goals"][0]["Kind"], "CollectCollectablesGoal");
  EXPECT_EQ(json["Goals"][0]["Amount"], 1);
  EXPECT_EQ(json["Goals"][0]["Type"], 0);
  // POWERUPS 1/0/1/0 holds both values, and one flag is expected false and the other true, so
  // neither a fixed true nor a fixed false would pass for both.
  EXPECT_EQ(json["IsRainbowBombAvailable"], false);
  EXPECT_EQ(json["IsHorizontalBombAvailable"], true);

  const ShellRun broken = RunMirthbay("levels parse " + ShellQuote(Write("3.txt", "MODE 3\n1 two\n")));
  EXPECT_EQ(broken.ExitCode, 1);
  EXPECT_NE(broken.Output.find(":2:3: 'two' is not a whole number"), std::string::npos) << broken.Output;
}

TEST_F(LevelsCommandTest, EveryToolReadsALevelTextWithAByteOrderMarkAndTabsAsTheGameDoes) {
  // The first three bytes are the UTF-8 byte order mark. A hex escape runs on through following
  // hex digits, so it ends here only because M is not one; a word starting with A to F would need
  // a split literal.
  const std::string file =
      Write("4.txt", "\xEF\xBB\xBFMODE 4\nSIZE 4/2\nLIMIT 0/22\nSTARS 10/20/30\n1\t1\t64 2\n2 2\t1\n0\n");
  // The streamed message is evaluated only on failure, so the command runs a second time only
  // then, to show its output.
  EXPECT_EQ(RunMirthbay("levels check " + ShellQuote(file)).ExitCode, 0)
      << RunMirthbay("levels check " + ShellQuote(file)).Output;
  const ShellRun parsed = RunMirthbay("levels parse " + ShellQuote(file), false);
  ASSERT_EQ(parsed.ExitCode, 0) << parsed.Output;
  EXPECT_EQ(nlohmann::json::parse(parsed.Output)["Tiles"][0], (std::vector<int>{1, 1, 64, 2, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(RunMirthbay("sim --level-file " + ShellQuote(file) + " --shots 90").ExitCode, 0);
}

TEST_F(LevelsCommandTest, WhatCheckRefusesAsUnbuildableTheGameRefusesToo) {
  // Each size is written over the same file and given to both commands. The code must be exactly
  // 1: a process killed by a signal yields -1 or a shell code above 128 and so does not pass for a
  // refusal.
  for (const char* size : {"SIZE 4/0", "SIZE 1/1", "SIZE 40/1", "SIZE 4/3"}) {
    const std::string file =
        Write("5.txt", std::string("MODE 5\n") + size + "\nLIMIT 0/22\nSTARS 10/20/30\n64 1 1 1\n");
    EXPECT_EQ(RunMirthbay("levels check " + ShellQuote(file)).ExitCode, 1) << size;
    const ShellRun sim = RunMirthbay("sim --level-file " + ShellQuote(file) + " --shots 90");
    EXPECT_EQ(sim.ExitCode, 1) << size << "\n" << sim.Output;
  }
}

}  // namespace
