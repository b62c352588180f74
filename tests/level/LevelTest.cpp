/*
 * Pins the shape of a Level's grid: row widths, the spare row below the rows in play, the bounds
 * of tile lookups, the lowest occupied row and the text picture. TestBoard writes pieces straight
 * into Tiles, so a piece can also be put where GetTile will not return it.
 */
#include <gtest/gtest.h>

#include "level/Level.h"
#include "level/TestBubble.h"

namespace KorrinMirthbay {
namespace {

using testing::TestBoard;

TEST(LevelTest, RowsAlternateWidthAndEndWithASpareRow) {
  TestBoard board(3, 5);
  Level& level = board.level;
  ASSERT_EQ(level.Tiles.size(), 4u);
  EXPECT_EQ(level.Tiles[0].size(), 5u);
  // Odd rows are one slot shorter, but the spare row 3 keeps the full width of 5.
  EXPECT_EQ(level.Tiles[1].size(), 4u);
  EXPECT_EQ(level.Tiles[2].size(), 5u);
  EXPECT_EQ(level.Tiles[3].size(), 5u);
  Bubble* corner = board.Place(2, 4);
  EXPECT_EQ(level.GetTile(2, 4), corner);
  board.Place(3, 0);  // the spare row is never returned
  EXPECT_EQ(level.GetTile(3, 0), nullptr);
  EXPECT_FALSE(level.IsValidTile(1, 4));
  EXPECT_EQ(level.GetTile(1, 4), nullptr);
  EXPECT_EQ(level.GetTile(-1, 0), nullptr);
  EXPECT_EQ(level.GetTile(0, -1), nullptr);
  EXPECT_TRUE(level.IsValidTile(-1, 3));
  EXPECT_FALSE(level.IsValidTile(-1, 4));  // row -1 is odd
}

TEST(LevelTest, AddBottomRowTurnsTheSpareRowIntoPlay) {
  Level level(3, 5);
  level.AddBottomRow();
  // The first call raises Rows by two, from 3 to 5, while Tiles gains one row. From then on both
  // grow by one.
  EXPECT_EQ(level.Rows, 5);
  EXPECT_EQ(level.Tiles.size(), 5u);
  level.AddBottomRow();
  EXPECT_EQ(level.Rows, 6);
  EXPECT_EQ(level.Tiles.size(), 6u);
  EXPECT_EQ(level.Tiles[5].size(), 5u);
}

TEST(LevelTest, GroundIsTheLowestOccupiedRow) {
  TestBoard board(4, 4);
  // An empty board answers -1, which callers must handle before using it as a row.
  EXPECT_EQ(board.level.GetGround(), -1);
  board.Place(0, 2);
  EXPECT_EQ(board.level.GetGround(), 0);
  board.Place(2, 1);
  EXPECT_EQ(board.level.GetGround(), 2);
}

TEST(LevelTest, ToStringPicturesEveryRowIncludingTheSpare) {
  EXPECT_EQ(Level(1, 2).ToString(), "OO\nOO\n");
  TestBoard board(2, 3);
  board.Place(0, 1);
  board.Place(1, 0);
  EXPECT_EQ(board.level.ToString(), "OXO\nXO\nOOO\n");
}

}  // namespace
}  // namespace KorrinMirthbay
