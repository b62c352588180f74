// Runs the real binary's `bot` command and the picture tool.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/ShellCommand.h"

namespace {

using KorrinMirthbay::shelltest::RunMirthbay;
using KorrinMirthbay::shelltest::ShellRun;

// Covers the shape of the JSON, the echo of its settings and its independence from the worker
// count, all from one command with two levels and three runs each.
TEST(BotCommandTest, JsonHasOneObjectPerLevelAndRepeatsForASeed) {
  ShellRun run = RunMirthbay("bot --level 1 --level 2 --runs 3 --seed 4 --jobs 3 --player casual --json", false);
  ASSERT_EQ(run.ExitCode, 0) << run.Output;
  // Parsing throws on text that is not JSON, so the exit code is asserted first and a failed
  // command shows its own output instead of a parse error.
  nlohmann::json json = nlohmann::json::parse(run.Output);
  // The settings the figures were made with come with them.
  EXPECT_EQ(json["player"]["name"], "casual");
  // Exact comparison of doubles works here because 2.0 and 1.5 have exact binary forms.
  EXPECT_EQ(json["player"]["aimSpread"], 2.0);
  EXPECT_EQ(json["player"]["bounceSpread"], 1.5);
  EXPECT_EQ(json["player"]["swap"], false);
  EXPECT_EQ(json["seed"], 4);
  EXPECT_EQ(json["runs"], 3);
  // An ASSERT, because the lines below index into this array and mean nothing if a level is
  // absent.
  ASSERT_EQ(json["levels"].size(), 2u);
  const nlohmann::json& first = json["levels"][0];
  EXPECT_EQ(first["level"], 1);
  EXPECT_EQ(first["runs"], 3);
  EXPECT_GE(first["winRate"].get<double>(), 0.0);
  EXPECT_LE(first["winRate"].get<double>(), 1.0);
  ASSERT_EQ(first["stars"].size(), 4u);
  // The four entries of stars are counters, and each run falls into exactly one of them. Whatever
  // the split, such as 1 + 0 + 2 + 0, they must add up to the 3 runs.
  int counted = 0;
  for (int n : first["stars"]) counted += n;
  EXPECT_EQ(counted, 3);
  EXPECT_EQ(first["score"].size(), 3u);
  EXPECT_EQ(first["shots"].size(), 3u);
  EXPECT_GT(first["predictedLanding"].get<double>(), 0.5);
  // Same seed, one worker instead of three: the same figures.
  ShellRun again = RunMirthbay("bot --level 1 --level 2 --runs 3 --seed 4 --jobs 1 --player casual --json", false);
  // The whole text is compared, so anything that differs between the two calls, such as a worker
  // count or a time taken, would break this if it were printed.
  EXPECT_EQ(again.Output, run.Output);
  // A flag over a profile makes a custom model, named so.
  ShellRun custom = RunMirthbay("bot --level 1 --runs 1 --player casual --aim-spread 3 --json", false);
  ASSERT_EQ(custom.ExitCode, 0) << custom.Output;
  EXPECT_EQ(nlohmann::json::parse(custom.Output)["player"]["name"], "custom");
}

// A refusal needs both a failing exit code and a message naming the cause, so a crash without that
// message does not pass.
TEST(BotCommandTest, RefusesWhatItCannotPlay) {
  ShellRun missing = RunMirthbay("bot --level 999 --runs 1");
  EXPECT_NE(missing.ExitCode, 0);
  EXPECT_NE(missing.Output.find("level 999 does not exist"), std::string::npos) << missing.Output;
  ShellRun none = RunMirthbay("bot --runs 1");
  EXPECT_NE(none.ExitCode, 0);
  EXPECT_NE(none.Output.find("--level or --all"), std::string::npos) << none.Output;
  // Args is appended to a valid command; Says is the text that the refusal must contain.
  struct Case {
    const char* Args;
    const char* Says;
  };
  // A comparison with nan is false, so a plain "less than zero" test would let it through; inf
  // passes that test too. The last case sets flags over a profile, which makes the model custom,
  // while --record asks for a named one.
  for (const Case& c : {Case{"--player novice", "novice"}, Case{"--aim-spread nan", "--aim-spread"},
                        Case{"--bounce-spread -1", "--bounce-spread"}, Case{"--choice-noise inf", "--choice-noise"},
                        Case{"--player casual --no-swap --aim-spread 5 --record", "named player model"}}) {
    // Level 1 with one run is playable, as the first test shows, which leaves the appended flags
    // as the reason for the refusal.
    ShellRun refused = RunMirthbay(std::string("bot --level 1 --runs 1 ") + c.Args);
    EXPECT_NE(refused.ExitCode, 0) << c.Args;
    EXPECT_NE(refused.Output.find(c.Says), std::string::npos) << c.Args << ": " << refused.Output;
  }
}

TEST(BotCommandTest, PlotAndPictureAreWritten) {
  // The process id keeps test processes running at the same time out of each other's folder.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("mirthbay-bot-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  ShellRun plot = RunMirthbay("bot --level 1 --runs 2 --plot '" + (dir / "curve.png").string() + "'", false);
  EXPECT_EQ(plot.ExitCode, 0) << plot.Output;
  // The size check rules out an empty or barely started file. file_size throws when the file is
  // missing, which also fails the test.
  EXPECT_GT(std::filesystem::file_size(dir / "curve.png"), 1000u);
  ShellRun picture = RunMirthbay("levels render 3 --width 200 --out '" + (dir / "3.png").string() + "'");
  EXPECT_EQ(picture.ExitCode, 0) << picture.Output;
  EXPECT_GT(std::filesystem::file_size(dir / "3.png"), 1000u);
  ShellRun bad = RunMirthbay("levels render 999 --out '" + (dir / "999.png").string() + "'");
  EXPECT_NE(bad.ExitCode, 0);
  // A refused render must not leave an empty or partial picture behind.
  EXPECT_FALSE(std::filesystem::exists(dir / "999.png"));
  std::filesystem::remove_all(dir);
}

}  // namespace
