/*
 * Runs LevelChecker over the level files in the data directory and over short level texts written
 * in the tests. The texts pass through Messages, which turns findings into strings, so the
 * assertions compare file name, line, column and problem as printed. In the table, each text
 * breaks one rule and must give exactly one finding at that spot.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "TestPaths.h"
#include "level/LevelChecker.h"

namespace KorrinMirthbay {
namespace {

// Row 1 is one slot narrower than SIZE's four columns, so its fourth number lies past the width,
// and the third tile line lies past the two rows. Neither counts as a finding.
const char* kGood =
    "MODE 4\n"
    "SIZE 4/2\n"
    "LIMIT 0/20\n"
    "STARS 50/100/150\n"
    "1 1 64 2\n"
    "2 2 1 0\n"
    "0 0 0 0\n";

std::vector<std::string> Messages(const std::string& text, std::optional<int> number = 4) {
  std::vector<std::string> lines;
  for (const auto& finding : LevelChecker::CheckText(text, "4.txt", number)) lines.push_back(finding.ToString());
  return lines;
}

TEST(LevelCheckerTest, EveryShippedLevelPasses) {
  const auto files = LevelChecker::LevelFiles(std::filesystem::path(testpaths::DataDirectory()) / "Levels");
  // Must be fatal, because the loop below indexes the first thirty entries.
  ASSERT_GE(files.size(), 30u);
  // Pins numeric order: index 9 has to be 10.txt, where sorting by name would put 10.txt right
  // after 1.txt.
  for (int i = 0; i < 30; ++i) EXPECT_EQ(files[static_cast<std::size_t>(i)].filename(), std::to_string(i + 1) + ".txt");
  for (const auto& file : files) {
    for (const auto& finding : LevelChecker::CheckFile(file)) ADD_FAILURE() << finding.ToString();
  }
}

TEST(LevelCheckerTest, FindingsNameLineAndColumn) {
  EXPECT_TRUE(Messages(kGood).empty());
  struct Case {
    std::string text;
    std::string expected;  // the start of the one finding
  };
  // Lines and columns count from 1 in characters, not tiles: the double space in "2 2 1  -7" moves
  // -7 to column 8. None of these texts has a LIMIT line, so its absence gives no finding.
  const Case cases[] = {
      {"MODE 4\nSIZE 4/2\nSTARS 50/100/150\n1 35 64 2\n2 2 1 0\n0\n", "4.txt:4:3: tile code 35 names blocker 5"},
      {"MODE 4\nSIZE 4/2\nSTARS 50/100/150\n1 1 64 2\n2 2 1  -7\n0\n", "4.txt:5:8: tile code -7 is negative"},
      {"MODE 4\nSIZE 4/2\nSTARS 50/100/150\n1 1 64 2\n2 2 1 0 0 0 0 0 0 320\n0\n",
       "4.txt:5:19: tile code 320 names cover 3"},
      {"MODE 4\nSIZE 11/2\nSTARS 50/100/150\n1 1 64 2\n2 2 1 0\n0\n", "4.txt:2:6: Columns is 11"},
      {"MODE 4\nSIZE 4/3\nSTARS 50/100/150\n1 1 64 2\n2 2 1 0\n", "4.txt:2:8: Rows is 3 but only 2 tile rows"},
      {"MODE 5\nSIZE 4/2\nSTARS 50/100/150\n1 1 64 2\n2 2 1 0\n0\n", "4.txt:1:6: MODE is 5 but the file is level 4"},
      {"MODE 4\nSIZE 4/2\nSTARS 50/100/0\n1 1 64 2\n2 2 1 0\n0\n", "4.txt:3:14: Star3Score is 0"},
      {"MODE 4\nSIZE 4/2\nSTARS 50/200/150\n1 1 64 2\n2 2 1 0\n0\n", "4.txt:3:7: star thresholds 50/200/150"},
      {"MODE 4\nSIZE 4/2\nSTARS 50/100/150\n1 1 64 2\n2 2 1 64\n0\n", "4.txt:5:7: collectable tile 64 lies outside"},
      {"MODE 4\nSIZE 4/2\nSTARS 50/100/150\n1 1 4 2\n2 2 1 0\n0\n", "4.txt:4:1: no collectable-carrying bubble"},
      {"MODE 4\nSIZE 4/2\nSTARS 50/100/150\n1 1 64 2\n2 x 1 0\n0\n", "4.txt:5:3: 'x' is not a whole number"},
  };
  for (const Case& c : cases) {
    const auto messages = Messages(c.text);
    ASSERT_EQ(messages.size(), 1u) << c.text << (messages.empty() ? "" : "\n" + messages.front());
    // With position 0, rfind can match only at the start, which makes this a prefix test.
    EXPECT_EQ(messages.front().rfind(c.expected, 0), 0u) << messages.front();
  }
  // The smallest integer as a size is named first, not wrapped into another width.
  const auto smallest = Messages("MODE 4\nSIZE -2147483648/2\nSTARS 50/100/150\n1 1 64 2\n2 2 1 0\n0\n");
  ASSERT_FALSE(smallest.empty());
  EXPECT_EQ(smallest.front().rfind("4.txt:2:6: Columns is -2147483648", 0), 0u) << smallest.front();
}

TEST(LevelCheckerTest, MissingKeywordLinesAreFindings) {
  // Without a level number to compare. Both gaps are reported at 1:1, SIZE before STARS.
  const auto messages = Messages("1 64 1\n0\n", std::nullopt);
  ASSERT_GE(messages.size(), 2u);
  EXPECT_NE(messages[0].find("4.txt:1:1: no SIZE line"), std::string::npos);
  EXPECT_NE(messages[1].find("4.txt:1:1: no STARS line"), std::string::npos);
  EXPECT_NE(Messages("SIZE 4/1\nSTARS 1/2/3\n1 64 1\n").front().find("no MODE line"), std::string::npos);
}

}  // namespace
}  // namespace KorrinMirthbay
