#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/store/KeyValueStore.h"
#include "engine/store/Prefs.h"
#include "level/LevelUtils.h"
#include "play/BoardBuilder.h"

namespace KorrinMirthbay {
namespace {

// The tiles the board is built on and the slots the board queries compute must be the very same
// floats, or a shot that settles into a grown row lands beside the grid.
TEST(BoardBuilderTest, TileCentresAreTheSlotsTheBoardQueriesPlaceAndOddRowsAreShorter) {
  engine::MemoryStore store;
  const engine::Prefs::Installation storeInstall(store);
  for (const float anchor : {0.0f, -1.37f}) {
    const ScreenLayoutInfo layout = BoardBuilder::Measure(5, 7, 0.61f, 0.59f, anchor);
    EXPECT_FLOAT_EQ(layout.TotalWidth, 0.61f * 7 * 0.91f);
    EXPECT_FLOAT_EQ(layout.TotalHeight, 0.59f * 5 * 0.85f);
    const BoardBuilder::TilePositions tiles = BoardBuilder::TileCentres(5, 7, layout);
    ASSERT_EQ(tiles.size(), 5u);
    for (std::size_t r = 0; r < tiles.size(); ++r) {
      ASSERT_EQ(tiles[r].size(), r % 2 == 0 ? 7u : 6u);
      for (std::size_t c = 0; c < tiles[r].size(); ++c) {
        EXPECT_EQ(tiles[r][c],
                  LevelUtils::CalculatePosition(layout, static_cast<std::int32_t>(r), static_cast<std::int32_t>(c)))
            << "row " << r << " column " << c << " anchor " << anchor;
      }
    }
    // Centred across: the first and last tiles of a full row are mirror images.
    EXPECT_NEAR(tiles[0].front().x, -tiles[0].back().x, 1e-5f);
  }
}

TEST(BoardBuilderTest, TheCameraShowsTheBoardsWidthWithTwoPercentToSpare) {
  const ScreenLayoutInfo layout = BoardBuilder::Measure(1, 10, 0.5f, 0.5f);
  const float halfHeight = BoardBuilder::OrthographicSizeFor(layout, 1080, 1920);
  EXPECT_NEAR(halfHeight * 2.0f * 1080.0f / 1920.0f, layout.TotalWidth * 1.02f, 1e-5f);
}

// Where a board starts: a short one hangs by its lowest rows, one whose top row would sit under
// the top bar comes down below it, one taller than the window keeps its top row above it.
TEST(BoardBuilderTest, ATopRowThatWouldShowStartsBelowTheTopBar) {
  const BoardBuilder::TopRowRoom room{3.8f, 5.0f, 0.25f};
  const struct {
    float hung, shown;
  } cases[] = {{2.0f, 2.0f}, {3.55f, 3.55f}, {4.0f, 3.55f}, {5.2f, 3.55f}, {5.25f, 5.25f}, {9.0f, 9.0f}};
  for (const auto& c : cases) EXPECT_FLOAT_EQ(BoardBuilder::ShownTopRowY(c.hung, room), c.shown) << c.hung;
}

// A board brought down below the bar that grows row by row (shots that stick under it), then is
// cleared again, moves one row per row: it never leaps up under the bar in a single scroll.
TEST(BoardBuilderTest, AGrowingBoardMovesOneRowPerRowAndNeverLeapsUnderTheBar) {
  const BoardBuilder::TopRowRoom room{3.8f, 5.0f, 0.25f};
  const float step = 0.425f;
  const float underBar = room.BarY - room.Reach;
  std::vector<float> hung;
  for (int i = 0; i <= 12; ++i) hung.push_back(3.0f + step * static_cast<float>(i));
  for (int i = 11; i >= 0; --i) hung.push_back(3.0f + step * static_cast<float>(i));

  float lowered = 0.0f;
  float shown = BoardBuilder::ShownTopRowY(hung.front(), room);
  for (std::size_t i = 1; i < hung.size(); ++i) {
    const float next = BoardBuilder::ShownTopRowY(hung[i], room, lowered);
    EXPECT_LE(std::abs(next - shown), step + 1e-5f) << "scroll " << i;
    EXPECT_LE(next, hung[i] + 1e-5f) << "never above where the lowest rows hang it";
    if (hung[i] <= room.WindowTopY) {
      EXPECT_LE(next, underBar + 1e-5f) << "a top row that shows stays below the bar";
    }
    lowered = hung[i] - next;
    shown = next;
  }
  EXPECT_FLOAT_EQ(shown, hung.back()) << "cleared back down, it hangs by its lowest rows again";
}

}  // namespace
}  // namespace KorrinMirthbay
