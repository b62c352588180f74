/*
 * Checks how level text becomes a LevelInfo, which levels are refused, and how levels are found by
 * number. Most tests pass a string through Parse and compare the fields or the LevelFormatError
 * that comes back. Parsing and ValidateForBuild are separate steps: a text can parse and still be
 * refused for building, and LoadLevel has to apply both. The resource tests write real files to a
 * temporary data directory that exists for one test.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <set>

#include "core/ListShuffle.h"
#include "engine/platform/Random.h"
#include "engine/resources/Resources.h"
#include "level/CollectCollectablesGoal.h"
#include "level/FileUtils.h"
#include "level/LevelFormatError.h"

namespace KorrinMirthbay {
namespace {

// The second argument is the resource name that error messages must repeat; no file of that name
// is read.
LevelInfo Parse(const std::string& text) { return FileUtils::ProcessSrcDataFromString(text, "Levels/test"); }

// Reads the first goal without a check, so the level must have one; even a text without
// collectables gives a goal, with amount 0.
std::int32_t GoalAmount(const LevelInfo& info) { return info.Goals.front()->Amount; }

TEST(FileUtilsTest, ReadsAWholeLevel) {
  const LevelInfo info = Parse(
      "MODE 7\n"
      "SIZE 5/3\n"
      "LIMIT 0/25\n"
      "COLOR LIMIT 4\n"
      "STARS 100/200/300\n"
      "POWERUPS 1/0/2/0\n"
      "1 2 3 4 5\n"
      "61 0 105 12\n"
      "22 31 62 64 3\n"
      "0 0 0 0 0\n");
  EXPECT_EQ(info.Number, 7);
  EXPECT_EQ(info.Columns, 5);
  EXPECT_EQ(info.Rows, 3);
  EXPECT_EQ(info.NumBubbles, 25);
  EXPECT_EQ(info.Star1Score, 100);
  EXPECT_EQ(info.Star2Score, 200);
  EXPECT_EQ(info.Star3Score, 300);
  // A non-zero POWERUPS number makes the booster at that position available: 1/0/2/0 turns on the
  // first and the third.
  EXPECT_TRUE(info.IsBoosterAvailable(PurchasableBoosterBubbleType::SuperAim));
  EXPECT_FALSE(info.IsBoosterAvailable(PurchasableBoosterBubbleType::RainbowBubble));
  EXPECT_TRUE(info.IsBoosterAvailable(PurchasableBoosterBubbleType::HorizontalBomb));
  EXPECT_FALSE(info.IsBoosterAvailable(PurchasableBoosterBubbleType::CircleBomb));
  // The closing row of zeros is not stored, so four text rows give three tile rows.
  ASSERT_EQ(info.Tiles.size(), 3u);
  EXPECT_EQ(info.Tiles[1].Tiles[2], 105);
  // The second row has only four numbers; the positions after them read as 0.
  EXPECT_EQ(info.Tiles[1].Tiles[9], 0);
  ASSERT_EQ(info.Goals.size(), 1u);
  EXPECT_NE(GoalAs<CollectCollectablesGoal>(info.Goals.front().get()), nullptr);
  // The tiles 61, 62 and 64 are the three collectables counted here.
  EXPECT_EQ(GoalAmount(info), 3);
  // One entry per coloured tile, in reading order; random tiles (12) add none.
  using C = ColorBubbleType;
  // Among the larger codes, 61, 105, 62 and 64 add the colour of their last digit (1 Blue, 5 Red,
  // 2 Green, 4 Purple), while 22 and 31 add nothing. The rows thus give five, two and three
  // entries.
  EXPECT_EQ(info.AvailableColors, (std::vector<C>{C::Blue, C::Green, C::Orange, C::Purple, C::Red, C::Blue, C::Red,
                                                  C::Green, C::Purple, C::Orange}));
}

TEST(FileUtilsTest, DefaultsWithoutKeywordLines) {
  const LevelInfo info = Parse("1 1 1\n");
  EXPECT_EQ(info.Columns, 0);
  EXPECT_EQ(info.Rows, 0);  // no SIZE and no terminating row
  EXPECT_EQ(info.NumBubbles, 10);
  for (PurchasableBoosterBubbleType type : kPurchasableBoosterBubbleTypes) EXPECT_TRUE(info.IsBoosterAvailable(type));
  EXPECT_EQ(GoalAmount(info), 0);
  // COLOR LIMIT is accepted but has no effect on the colour list.
  EXPECT_EQ(Parse("COLOR LIMIT 99\n1 1 1\n").AvailableColors, info.AvailableColors);
}

TEST(FileUtilsTest, TerminatingRowEndsTheGridAndTheText) {
  struct Case {
    const char* text;
    std::int32_t rows;
    std::size_t tileRows;
  };
  // A terminator makes Rows the number of tile rows before it, whatever SIZE says; without one,
  // Rows is taken from SIZE, even when fewer rows follow.
  const Case cases[] = {
      {"SIZE 4/9\n1 1 1 1\n0 0 0 0\n2 2 2 2\n", 1, 1},  // all-empty row in the middle cuts the level
      {"SIZE 4/9\n1 1\n-3 0 -61\n2 2\n", 1, 1},         // negative values do not count as pieces
      {"SIZE 4/9\n1 1\n   \n2 2\n", 1, 1},              // a line of blanks too
      {"SIZE 4/9\n1 1\n2 2\n", 9, 2},                   // without a terminator SIZE stands
      {"SIZE 4/2\n1 1\n2 2\n3 3\n0\n", 3, 3},           // rows beyond SIZE are kept
      {"SIZE 4/9\n1 1\n0\nMODE 5\nSTARS x\n", 1, 1},    // keyword lines after it are not read
  };
  for (const Case& c : cases) {
    const LevelInfo info = Parse(c.text);
    EXPECT_EQ(info.Rows, c.rows) << c.text;
    EXPECT_EQ(info.Tiles.size(), c.tileRows) << c.text;
    // No case may yield a number. In the last one this proves that MODE 5 was skipped, and the
    // malformed STARS line after it would have thrown had it been read.
    EXPECT_EQ(info.Number, 0) << c.text;
  }
}

TEST(FileUtilsTest, TileRowsKeepTenPositionsAndCountHiddenOnes) {
  // Reading a row stops after ten numbers, so 65 is not counted and "junk" raises no error. Runs
  // of spaces and tabs separate like a single space.
  const LevelInfo info = Parse("SIZE 3/1\n1 2 3 4 5 6 1 2 3 64 65 junk\n4  5\t 6\n");
  ASSERT_EQ(info.Tiles.size(), 2u);
  EXPECT_EQ(info.Tiles[0].Tiles[9], 64);
  EXPECT_EQ(info.Tiles[1].Tiles[0], 4);
  EXPECT_EQ(info.Tiles[1].Tiles[2], 6);
  EXPECT_EQ(info.Tiles[1].Tiles[3], 0);
  // Position 9 of row 0 and all of row 1 lie outside a 3-column, 1-row board, yet count.
  EXPECT_EQ(GoalAmount(info), 1);
  // Ten entries come from row 0 and three from row 1.
  EXPECT_EQ(info.AvailableColors.size(), 13u);
}

TEST(FileUtilsTest, KeywordsInAnyOrderAndCarriageReturns) {
  // Keyword lines may follow tile rows as long as no terminator came first. The empty line must be
  // skipped, not taken for a terminator as a line of blanks is. With carriage returns it holds a
  // lone \r and must still be skipped, or the row of fives would be lost.
  const std::string lf = "1 2 0 3\nSTARS 1/2/3\nMODE 4\nSIZE 4/2\n\n5 5 5 0\n0 0\n";
  std::string crlf;
  for (char c : lf) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  for (const std::string& text : {lf, crlf}) {
    const LevelInfo info = Parse(text);
    EXPECT_EQ(info.Number, 4);
    EXPECT_EQ(info.Columns, 4);
    EXPECT_EQ(info.Rows, 2);
    EXPECT_EQ(info.Star3Score, 3);
    EXPECT_EQ(info.Tiles.size(), 2u);
  }
  EXPECT_EQ(Parse("LIMIT 0/30\n1\n").NumBubbles, 30);
  EXPECT_EQ(Parse("SIZE  10 / 12 \n1\n").Rows, 12);
}

TEST(FileUtilsTest, RandomOnlyLevelsGetThreeOrFourDistinctColours) {
  std::set<std::size_t> sizes;
  for (std::uint64_t seed = 0; seed < 40; ++seed) {
    // Both generators are seeded for the length of one iteration, so every run of the test sees
    // the same 40 colour lists.
    const ListShuffle::SeedScope shuffleSeed(seed);
    const engine::Random::SeedScope randomSeed(seed);
    const LevelInfo info = Parse("SIZE 3/1\n10 11 112\n0\n");
    const std::set<ColorBubbleType> distinct(info.AvailableColors.begin(), info.AvailableColors.end());
    EXPECT_EQ(distinct.size(), info.AvailableColors.size());
    sizes.insert(info.AvailableColors.size());
  }
  // Both sizes must turn up over the 40 seeds; a list that always had three colours would fail
  // here.
  EXPECT_EQ(sizes, (std::set<std::size_t>{3, 4}));
}

TEST(FileUtilsTest, MalformedTextsNameTheResourceLineAndColumn) {
  struct Case {
    const char* text;
    int line;
    int column;
    const char* reasonPart;
  };
  // Lines and columns count from 1, and blank lines count as lines. In "1 2 x3 4" the bad token
  // starts at column 5; in "STARS 1/b/3" the b is at column 9. The two large numbers lie one step
  // beyond either end of the 32-bit range.
  const Case cases[] = {
      {"SIZE 4/2\n1 2 x3 4\n", 2, 5, "'x3' is not a whole number"},
      {"\n\n1 2 2147483648\n", 3, 5, "outside the 32-bit"},
      {"1 -2147483649\n", 1, 3, "outside the 32-bit"},
      {"MODE\n", 1, 1, "'MODE' is not a whole number"},
      {"MODE seven\n", 1, 6, "not a whole number"},
      {"SIZE 4\n", 1, 0, "SIZE needs columns/rows, found 1"},
      {"LIMIT 30\n", 1, 0, "LIMIT needs"},
      {"STARS 1/2\n", 1, 0, "STARS needs"},
      {"POWERUPS 1/1/1\n", 1, 0, "POWERUPS needs"},
      {"STARS 1/b/3\n", 1, 9, "'b' is not a whole number"},
      {"1 2\r\n3 4.5\r\n", 2, 3, "'4.5'"},
  };
  for (const Case& c : cases) {
    try {
      Parse(c.text);
      ADD_FAILURE() << "no error for " << c.text;
    } catch (const LevelFormatError& error) {
      EXPECT_EQ(error.ResourceName(), "Levels/test") << c.text;
      EXPECT_EQ(error.Line(), c.line) << c.text;
      // A column of 0 in the table means that the case does not check the column.
      if (c.column > 0) {
        EXPECT_EQ(error.Column(), c.column) << c.text;
      }
      EXPECT_NE(error.Reason().find(c.reasonPart), std::string::npos) << error.what();
      EXPECT_NE(std::string(error.what()).find("Levels/test:" + std::to_string(c.line)), std::string::npos);
    }
  }
}

TEST(FileUtilsTest, ValidateForBuildRefusesWhatNoPoolCanBuild) {
  struct Case {
    const char* text;
    const char* reasonPart;  // nullptr: accepted
  };
  // Apart from the codes, the board itself is checked. "SIZE 4/3" with two tile rows and no
  // terminator keeps Rows at 3, so a row is missing. In the code cases the last digit is the
  // colour or the kind within a group, and the hundreds digit is the cover: 305 is refused for
  // cover 3, 100 for colour 0.
  const Case cases[] = {
      {"SIZE 4/2\n1 2 3 4\n21 33 50 0\n", nullptr},
      {"SIZE 4/1\n45 75 99 215\n", nullptr},           // codes that build nothing are fine
      {"SIZE 2/1\n1 2 7 9\n", "colour list holds 7"},  // outside the board, but in the colour list
      {"SIZE 2/1\n1 2 -10\n", "negative"},
      {"SIZE 11/1\n1 2\n", "Columns is 11"},
      {"SIZE 1/1\n1 2\n", "Columns is 1"},
      {"SIZE 40/1\n1 2\n", "Columns is 40"},
      {"SIZE 4/3\n1 2 3 4\n1 2 3\n", "only 2 tile rows"},
      {"SIZE 4/-1\n1 1\n", "at least one row"},
      {"SIZE 4/0\n1 1\n", "at least one row"},
      {"SIZE 4/1\n1 7 3 4\n", "colour 7"},
      {"SIZE 4/1\n1 100 3 4\n", "colour 0"},
      {"SIZE 4/1\n1 69 3 4\n", "colour 9"},
      {"SIZE 4/1\n1 35 3 4\n", "blocker 5"},
      {"SIZE 4/1\n1 23 3 4\n", "booster 3"},
      {"SIZE 4/1\n1 51 3 4\n", "collectable 1"},
      {"SIZE 4/1\n1 305 3 4\n", "cover 3"},
      {"SIZE 4/1\n1 -5 3 4\n", "negative"},
  };
  for (const Case& c : cases) {
    // Parsing stays outside the try block, because each of these texts must parse; the refusal has
    // to come from ValidateForBuild.
    const LevelInfo info = Parse(c.text);
    if (!c.reasonPart) {
      EXPECT_NO_THROW(FileUtils::ValidateForBuild(info, "Levels/test")) << c.text;
      continue;
    }
    try {
      FileUtils::ValidateForBuild(info, "Levels/test");
      ADD_FAILURE() << "accepted " << c.text;
    } catch (const LevelFormatError& error) {
      EXPECT_NE(error.Reason().find(c.reasonPart), std::string::npos) << c.text << " -> " << error.what();
    }
  }
}

class FileUtilsResourceTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The process id and the fixture's address keep test runs in parallel from sharing a
    // directory.
    directory = std::filesystem::temp_directory_path() / ("mirthbay-levels-" + std::to_string(::getpid()) + "-" +
                                                          std::to_string(reinterpret_cast<std::uintptr_t>(this)));
    std::filesystem::create_directories(directory / "Levels");
    // An optional lets the scope start once the path is known and end before the directory is
    // removed.
    dataDirectory.emplace(directory.string());
  }
  void TearDown() override {
    // The data directory setting is released first, so that it does not outlive the files it
    // refers to.
    dataDirectory.reset();
    std::filesystem::remove_all(directory);
  }
  void Write(const std::string& name, const std::string& text) {
    // The temporary stream is closed at the end of the statement, so the text is on disk before a
    // test loads it.
    std::ofstream(directory / "Levels" / (name + ".txt")) << text;
  }
  std::filesystem::path directory;
  std::optional<engine::Resources::DataDirectoryScope> dataDirectory;
};

TEST_F(FileUtilsResourceTest, LoadsLevelsByNumberAndRefusesBrokenOnes) {
  Write("3", "MODE 3\nSIZE 3/1\n1 61 2\n0\n");
  Write("4", "MODE 4\nSIZE 12/1\n1 1 1\n0\n");
  Write("5", "MODE 5\nSIZE 3/1\n1 q 2\n");
  EXPECT_TRUE(FileUtils::FileExists("Levels/3"));
  EXPECT_FALSE(FileUtils::FileExists("Levels/6"));
  // A missing level is an empty result, while a broken one below throws.
  EXPECT_FALSE(FileUtils::LoadLevel(6).has_value());
  const auto level = FileUtils::LoadLevel(3);
  ASSERT_TRUE(level.has_value());
  EXPECT_EQ(GoalAmount(*level), 1);
  // This text is well formed and fails on its 12 columns, which shows that LoadLevel validates
  // after parsing.
  EXPECT_THROW(FileUtils::LoadLevel(4), LevelFormatError);
  try {
    FileUtils::LoadLevel(5);
    ADD_FAILURE();
  } catch (const LevelFormatError& error) {
    EXPECT_EQ(error.ResourceName(), "Levels/5");
    EXPECT_EQ(error.Line(), 3);
  }
}

TEST_F(FileUtilsResourceTest, ResourcePathsCannotLeaveTheDataDirectory) {
  // The file lies in the data directory and opens by its plain name, so "Levels/../secret" must be
  // refused for the form of the path and not because nothing is there.
  std::ofstream(directory / "secret.txt") << "1\n";
  EXPECT_TRUE(FileUtils::FileExists("secret"));
  for (const char* path : {"../secret", "/etc/passwd", "Levels/../secret", "Levels/./3", "", "Levels/a b"}) {
    EXPECT_FALSE(FileUtils::FileExists(path)) << path;
    EXPECT_FALSE(FileUtils::ReadTextResource(path).has_value()) << path;
  }
}

TEST(FileUtilsTest, AHugeBadTokenIsQuotedEscapedAndCut) {
  try {
    // The token is 2 + 10 * 1024 * 1024 = 10485762 bytes long. The message must give that length,
    // show the control byte as the text \x01 and quote just the beginning of the token.
    FileUtils::ProcessSrcDataFromString(
        "SIZE 4/1\n1 " + std::string("\x01z", 2) + std::string(10 * 1024 * 1024, 'z') + "\n", "big");
    ADD_FAILURE() << "accepted";
  } catch (const LevelFormatError& error) {
    const std::string message = error.what();
    EXPECT_LT(message.size(), 200u);
    EXPECT_NE(message.find("'\\x01zzz"), std::string::npos) << message;
    EXPECT_NE(message.find("(10485762 bytes)"), std::string::npos) << message;
  }
}

TEST(LevelInfoTest, CopiesAreDeep) {
  LevelInfo original = Parse("SIZE 3/1\n61 1 2\n0\n");
  LevelInfo copy = original;
  // Goals are held by pointer, so a copy that shared them would change the original's amount from
  // 1 to 9 as well.
  copy.Goals.front()->Amount = 9;
  EXPECT_EQ(GoalAmount(original), 1);
  EXPECT_EQ(copy.Tiles.front().Tiles[0], 61);
}

}  // namespace
}  // namespace KorrinMirthbay
