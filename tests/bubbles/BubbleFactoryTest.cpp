#include <gtest/gtest.h>

#include <stdexcept>

#include "bubbles/BlockerBubble.h"
#include "bubbles/BoosterBubble.h"
#include "bubbles/BubbleCover.h"
#include "bubbles/CollectableBubble.h"
#include "bubbles/ZeriZediBubble.h"
#include "bubbles/PoolReturn.h"
#include "core/ProgressKeys.h"
#include "logic/MatchFixture.h"

namespace KorrinMirthbay::testing {
namespace {

class FactoryTest : public MatchFixture {
protected:
  void SetUp() override { LoadBoard("SIZE 3/1\n1 2 3\n"); }
};

struct TileCase {
  int tile;
  const char* kind;  // TypeName of the piece, "" for no piece
  int colour;        // ColorBubbleType, 0 when not a colour bubble
  CoverType cover;
};

class TileDecodingTest : public FactoryTest, public ::testing::WithParamInterface<TileCase> {};

TEST_P(TileDecodingTest, EachTileCodeYieldsItsPieceAndCover) {
  const TileCase c = GetParam();
  Bubble* piece = factory->CreateBubble(c.tile);
  if (c.kind[0] == '\0') {
    EXPECT_EQ(piece, nullptr);
    return;
  }
  ASSERT_NE(piece, nullptr);
  EXPECT_STREQ(piece->TypeName(), c.kind);
  EXPECT_EQ(piece->GameLogic, logic);
  EXPECT_TRUE(piece->Owner().ActiveSelf());
  EXPECT_EQ(piece->TileCode(), c.tile) << "a piece gives back the code it was made from";
  // Its kind answers every cast as its class would.
  EXPECT_EQ(PieceAs<ColorBubble>(piece), dynamic_cast<ColorBubble*>(piece));
  EXPECT_EQ(PieceAs<ZeriZediBubble>(piece), dynamic_cast<ZeriZediBubble*>(piece));
  EXPECT_EQ(PieceAs<BoosterBubble>(piece), dynamic_cast<BoosterBubble*>(piece));
  EXPECT_EQ(PieceAs<BlockerBubble>(piece), dynamic_cast<BlockerBubble*>(piece));
  EXPECT_EQ(PieceAs<CollectableBubble>(piece), dynamic_cast<CollectableBubble*>(piece));
  if (auto* colored = dynamic_cast<ColorBubble*>(piece)) {
    EXPECT_EQ(ToInt(colored->Type), c.colour);
    EXPECT_EQ(colored->CoverType, c.cover);
    if (c.cover == CoverType::None) {
      EXPECT_EQ(colored->Cover(), nullptr);
    } else {
      ASSERT_NE(colored->Cover(), nullptr) << "the cover is the second child";
      EXPECT_EQ(colored->Cover()->GetComponent<CloudCover>() != nullptr, c.cover == CoverType::Cloud);
      EXPECT_EQ(colored->Cover()->GetTransform().LocalPosition(), (engine::Vector3{}));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Codes, TileDecodingTest,
    ::testing::Values(TileCase{3, "ColorBubble", 3, CoverType::None}, TileCase{203, "ColorBubble", 3, CoverType::Cloud},
                      TileCase{64, "ZeriZediBubble", 4, CoverType::None},
                      TileCase{164, "ZeriZediBubble", 4, CoverType::Ice}, TileCase{22, "ColorBombBubble", 0, CoverType::None},
                      TileCase{31, "BlockerBubble", 0, CoverType::None}, TileCase{50, "CollectableBubble", 0, CoverType::None},
                      TileCase{0, "", 0, CoverType::None}, TileCase{45, "", 0, CoverType::None},
                      TileCase{75, "", 0, CoverType::None}),
    [](const ::testing::TestParamInfo<TileCase>& row) { return "Tile" + std::to_string(row.param.tile); });

TEST_F(FactoryTest, CodesWithoutAPoolFailWithAnIndexErrorAndLeaveNoPieceOut) {
  for (int tile : {34, 0 + 7, 10 * 0 + 9, 303, 27, 51}) {
    EXPECT_THROW(factory->CreateBubble(tile), std::out_of_range) << tile;
  }
  int active = 0;
  for (ObjectPool* pool : bubblePool->CoverPools) {
    if (!pool) continue;
    for (std::size_t i = 0; i < pool->Owner().ChildCount(); ++i) active += pool->Owner().GetChild(i)->ActiveSelf();
  }
  EXPECT_EQ(active, 0);
}

TEST_F(FactoryTest, RandomTilesFollowTheStoredListWithItsRepeats) {
  factory->Reset();
  ProgressKeys::NumAvailableColors().Set(3);
  ProgressKeys::AvailableColors(0).Set(ToInt(ColorBubbleType::Red));
  ProgressKeys::AvailableColors(1).Set(ToInt(ColorBubbleType::Red));
  ProgressKeys::AvailableColors(2).Set(ToInt(ColorBubbleType::Blue));
  factory->PreLevelInitialize(info);
  ASSERT_EQ(factory->RandomizedColorBubbleTemplates.size(), 3u);
  int red = 0;
  for (int i = 0; i < 600; ++i) {
    auto* piece = dynamic_cast<ColorBubble*>(factory->CreateBubble(11));
    red += piece->Type == ColorBubbleType::Red;
    PoolReturn::ReturnToOwnPool(&piece->Owner());
  }
  EXPECT_NEAR(red / 600.0, 2.0 / 3.0, 0.06);
}

TEST_F(FactoryTest, PreLevelInitializeStoresAShuffledListOnceAndARestartDoesNotDoubleIt) {
  // The fixture's level start stored the list; a restart rebuilds from the store.
  EXPECT_EQ(ProgressKeys::NumAvailableColors().Get(), 3);
  EXPECT_TRUE(factory->PoolsInitialized());
  factory->Reset();
  factory->PreLevelInitialize(info);
  EXPECT_EQ(factory->RandomizedColorBubbleTemplates.size(), 3u);
}

TEST_F(FactoryTest, ThePlayerIsOnlyHandedColoursStillOnTheBoardAndEachIsLogged) {
  EXPECT_TRUE(log.Contains(engine::LogLevel::Information, "GetColorBubblePool Blue"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Information, "GetColorBubblePool Orange"));
  level->Tiles[0][0] = nullptr;  // the last blue leaves the board
  factory->PostLevelInitialize(*level);
  ASSERT_EQ(factory->ShootingColorBubbleTemplates.size(), 2u);
  for (int i = 0; i < 50; ++i) {
    auto* piece = dynamic_cast<ColorBubble*>(factory->CreateRandomColorBubble());
    EXPECT_NE(piece->Type, ColorBubbleType::Blue);
    PoolReturn::ReturnToOwnPool(&piece->Owner());
  }
  factory->ResetAvailableShootingBubbles(info);
  EXPECT_EQ(factory->ShootingColorBubbleTemplates.size(), info.AvailableColors.size());
}

}  // namespace
}  // namespace KorrinMirthbay::testing
