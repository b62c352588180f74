// The golden run: the headless player's full outcome for a few levels and fixed shot lists,
// compared byte for byte with a checked-in file. Any change of behaviour shows up here as a diff
// that has to be accepted on purpose: scripts/golden.sh rewrites the file, and the change goes
// into the same commit with its reason.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "TestPaths.h"
#include "app/ShellCommand.h"

namespace {

const std::string kGoldenDir = KorrinMirthbay::testpaths::SourceDirectory() + "/app/golden";
const std::string kGoldenFile = kGoldenDir + "/SimRuns.golden";

// Three levels of growing size, each with a seed and a list of shots that reach matches, drops,
// swaps and shots into the walls; then two whole attempts at the small boards beside the golden
// file: one won, closed from the win popup, one lost, quit from the offer to continue and closed
// from the lose popup. scripts/golden-check.sh replays the same lines in other builds.
const std::vector<std::string> kRuns = {
    "--level 1 --seed 1 --shots 90,80,100,70,110,swap,60,120,85,95",
    "--level 12 --seed 3 --shots 75,105,swap,50,130,88,92,65,115,40,140,90",
    "--level 22 --seed 5 --shots 100,80,swap,swap,60,120,45,135,89,91,70,110,30,150",
    "--level-file win.txt --seed 1 --shots 40,80,40,50,40,110,close",
    "--level-file lose.txt --seed 2 --shots 90,80,100,70,quit,close",
};

// Runs in the golden folder, where the level files of the runs are named by their bare names.
std::string RunSim(const std::string& arguments, int& exitCode) {
  using KorrinMirthbay::shelltest::ShellQuote;
  KorrinMirthbay::shelltest::ShellRun run = KorrinMirthbay::shelltest::RunShell(
      "cd " + ShellQuote(kGoldenDir) + " && " + ShellQuote(KorrinMirthbay::testpaths::GameBinary()) + " sim " +
      arguments + " 2>&1");
  exitCode = run.ExitCode;
  return run.Output;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(GoldenRunTest, TheHeadlessPlayerTellsTheSameOutcomeToTheByte) {
  std::string actual;
  for (const std::string& run : kRuns) {
    int exitCode = -1;
    const std::string output = RunSim(run, exitCode);
    EXPECT_EQ(exitCode, 0) << run << "\n" << output;
    actual += "$ mirthbay sim " + run + "\n" + output;
  }
  if (const char* write = std::getenv("MIRTHBAY_WRITE_GOLDEN"); write && std::string(write) == "1") {
    std::ofstream(kGoldenFile, std::ios::binary | std::ios::trunc) << actual;
    GTEST_SKIP() << "rewrote " << kGoldenFile;
  }
  const std::string expected = ReadFile(kGoldenFile);
  ASSERT_FALSE(expected.empty()) << kGoldenFile << " is missing; scripts/golden.sh writes it";
  EXPECT_EQ(actual, expected) << "The headless player's outcome changed. If the change is meant, run "
                                 "scripts/golden.sh and commit the rewritten file with the reason.";
}

}  // namespace
