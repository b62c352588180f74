#include <gtest/gtest.h>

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

}  // namespace
}  // namespace KorrinMirthbay
