// Runs the real binary's `bot` command and the picture tool.
#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>
#include <sys/wait.h>

namespace {

struct CommandRun {
  int ExitCode = -1;
  std::string Output;
};

CommandRun Mirthbay(const std::string& arguments, bool withStderr = true) {
  const std::string command = std::string("'") + MIRTHBAY_BINARY + "' " + arguments + (withStderr ? " 2>&1" : " 2>/dev/null");
  CommandRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  std::array<char, 4096> buffer{};
  while (std::size_t read = fread(buffer.data(), 1, buffer.size(), pipe)) run.Output.append(buffer.data(), read);
  const int status = pclose(pipe);
  run.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

TEST(BotCommandTest, JsonHasOneObjectPerLevelAndRepeatsForASeed) {
  CommandRun run = Mirthbay("bot --level 1 --level 2 --runs 3 --seed 4 --jobs 3 --json", false);
  ASSERT_EQ(run.ExitCode, 0) << run.Output;
  nlohmann::json json = nlohmann::json::parse(run.Output);
  ASSERT_EQ(json["levels"].size(), 2u);
  const nlohmann::json& first = json["levels"][0];
  EXPECT_EQ(first["level"], 1);
  EXPECT_EQ(first["runs"], 3);
  EXPECT_GE(first["winRate"].get<double>(), 0.0);
  EXPECT_LE(first["winRate"].get<double>(), 1.0);
  ASSERT_EQ(first["stars"].size(), 4u);
  int counted = 0;
  for (int n : first["stars"]) counted += n;
  EXPECT_EQ(counted, 3);
  EXPECT_EQ(first["score"].size(), 3u);
  EXPECT_EQ(first["shots"].size(), 3u);
  EXPECT_GT(first["predictedLanding"].get<double>(), 0.5);
  // Same seed, one worker instead of three: the same figures.
  CommandRun again = Mirthbay("bot --level 1 --level 2 --runs 3 --seed 4 --jobs 1 --json", false);
  EXPECT_EQ(again.Output, run.Output);
}

TEST(BotCommandTest, RefusesWhatItCannotPlay) {
  CommandRun missing = Mirthbay("bot --level 999 --runs 1");
  EXPECT_NE(missing.ExitCode, 0);
  EXPECT_NE(missing.Output.find("level 999 does not exist"), std::string::npos) << missing.Output;
  CommandRun none = Mirthbay("bot --runs 1");
  EXPECT_NE(none.ExitCode, 0);
  EXPECT_NE(none.Output.find("--level or --all"), std::string::npos) << none.Output;
}

TEST(BotCommandTest, PlotAndPictureAreWritten) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("mirthbay-bot-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  CommandRun plot = Mirthbay("bot --level 1 --runs 2 --plot '" + (dir / "curve.png").string() + "'", false);
  EXPECT_EQ(plot.ExitCode, 0) << plot.Output;
  EXPECT_GT(std::filesystem::file_size(dir / "curve.png"), 1000u);
  CommandRun picture = Mirthbay("levels render 3 --width 200 --out '" + (dir / "3.png").string() + "'");
  EXPECT_EQ(picture.ExitCode, 0) << picture.Output;
  EXPECT_GT(std::filesystem::file_size(dir / "3.png"), 1000u);
  CommandRun bad = Mirthbay("levels render 999 --out '" + (dir / "999.png").string() + "'");
  EXPECT_NE(bad.ExitCode, 0);
  EXPECT_FALSE(std::filesystem::exists(dir / "999.png"));
  std::filesystem::remove_all(dir);
}

}  // namespace
