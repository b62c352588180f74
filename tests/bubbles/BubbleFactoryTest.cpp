/*
 * Checks how the factory turns tile codes into pooled pieces and where it takes its colours from.
 * PreLevelInitialize builds the list for random tiles, from the colours in the save if they fit
 * the level and otherwise from the level itself; PostLevelInitialize then narrows the player's
 * colours to those on the board. Tests that change the stored colours call Reset before
 * PreLevelInitialize, so that the list is built anew. Pieces drawn in loops go back to their pools
 * after use.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>

#include "bubbles/BlockerBubble.h"
#include "bubbles/BoosterBubble.h"
#include "bubbles/BubbleCover.h"
#include "bubbles/CollectableBubble.h"
#include "bubbles/PoolReturn.h"
#include "bubbles/ZeriZediBubble.h"
#include "core/DyingStore.h"
#include "core/ProgressKeys.h"
#include "logic/MatchFixture.h"

namespace KorrinMirthbay::testing {
namespace {

class FactoryTest : public MatchFixture {
protected:
  // One piece each of three colours, the first blue and the last orange. The tests below count on
  // this.
  void SetUp() override { LoadBoard("SIZE 3/1\n1 2 3\n"); }
};

struct TileCase {
  int tile;
  const char* kind;  // TypeName of the piece, "" for no piece
  int colour;        // ColorBubbleType, 0 when not a colour bubble
  CoverType cover;
};

// FactoryTest already brings the gtest base class, so the parameter comes in through the
// interface; TestWithParam would add a second base.
class TileDecodingTest : public FactoryTest, public ::testing::WithParamInterface<TileCase> {};

TEST_P(TileDecodingTest, EachTileCodeYieldsItsPieceAndCover) {
  const TileCase c = GetParam();
  Bubble* piece = factory->CreateBubble(c.tile);
  // An empty kind stands for codes that quietly give no piece, such as 0 and 45. Codes that throw
  // have their own test below.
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
  // Other kinds skip this block, so the colour and cover in their rows are not compared.
  if (auto* colored = dynamic_cast<ColorBubble*>(piece)) {
    EXPECT_EQ(ToInt(colored->Type), c.colour);
    EXPECT_EQ(colored->CoverType, c.cover);
    if (c.cover == CoverType::None) {
      EXPECT_EQ(colored->Cover(), nullptr);
    } else {
      ASSERT_NE(colored->Cover(), nullptr) << "the cover is the second child";
      // Works in both directions: a cloud must have the component and an ice cover must not.
      EXPECT_EQ(colored->Cover()->GetComponent<CloudCover>() != nullptr, c.cover == CoverType::Cloud);
      EXPECT_EQ(colored->Cover()->GetTransform().LocalPosition(), (engine::Vector3{}));
    }
  }
}

// The hundreds carry the cover and the rest the piece: 203 is orange, colour 3, under a cloud, and
// 164 is piece 64 under ice.
INSTANTIATE_TEST_SUITE_P(
    Codes, TileDecodingTest,
    ::testing::Values(TileCase{3, "ColorBubble", 3, CoverType::None}, TileCase{203, "ColorBubble", 3, CoverType::Cloud},
                      TileCase{64, "ZeriZediBubble", 4, CoverType::None},
                      TileCase{164, "ZeriZediBubble", 4, CoverType::Ice},
                      TileCase{22, "ColorBombBubble", 0, CoverType::None},
                      TileCase{31, "BlockerBubble", 0, CoverType::None},
                      TileCase{50, "CollectableBubble", 0, CoverType::None}, TileCase{0, "", 0, CoverType::None},
                      TileCase{45, "", 0, CoverType::None}, TileCase{75, "", 0, CoverType::None}),
    [](const ::testing::TestParamInfo<TileCase>& row) { return "Tile" + std::to_string(row.param.tile); });

TEST_F(FactoryTest, CodesWithoutAPoolFailWithAnIndexErrorAndLeaveNoPieceOut) {
  // The sums are simply 7 and 9. Unlike 0, 45 and 75, these codes throw instead of giving a null
  // piece.
  for (int tile : {35, 0 + 7, 10 * 0 + 9, 303, 27, 51}) {
    EXPECT_THROW(factory->CreateBubble(tile), std::out_of_range) << tile;
  }
  // The board has no covers, so a cover still active now would have been taken for a failed code,
  // such as 303, and not given back.
  int active = 0;
  for (ObjectPool* pool : bubblePool->CoverPools) {
    if (!pool) continue;
    for (std::size_t i = 0; i < pool->Owner().ChildCount(); ++i) active += pool->Owner().GetChild(i)->ActiveSelf();
  }
  EXPECT_EQ(active, 0);
}

TEST_F(FactoryTest, RandomTilesFollowTheStoredListWithItsRepeats) {
  factory->Reset();
  // The count and entries are replaced, but the level the list was made for stays as the fixture's
  // start stored it. A list that names no level would not be taken.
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
    // Giving each piece back lets the pool reuse it over the 600 draws.
    PoolReturn::ReturnToOwnPool(&piece->Owner());
  }
  // Two of three entries are red, so about 400 of 600 draws should be. The margin allows 364 to
  // 436, roughly three standard deviations.
  EXPECT_NEAR(red / 600.0, 2.0 / 3.0, 0.06);
}

TEST_F(FactoryTest, PreLevelInitializeStoresAShuffledListOnceAndARestartDoesNotDoubleIt) {
  // The fixture's level start stored the list; a restart rebuilds from the store.
  EXPECT_EQ(ProgressKeys::NumAvailableColors().Get(), 3);
  EXPECT_TRUE(factory->PoolsInitialized());
  factory->Reset();
  factory->PreLevelInitialize(info);
  // Three again, not six: the stored colours replace the level's own and are not added to them.
  EXPECT_EQ(factory->RandomizedColorBubbleTemplates.size(), 3u);
}

TEST_F(FactoryTest, ThePlayerIsOnlyHandedColoursStillOnTheBoardAndEachIsLogged) {
  EXPECT_TRUE(log.Contains(engine::LogLevel::Information, "GetColorBubblePool Blue"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Information, "GetColorBubblePool Orange"));
  level->Tiles[0][0] = nullptr;  // the last blue leaves the board
  // The player's colours are worked out from the tiles as they stand at this call, so the tile has
  // to be cleared first.
  factory->PostLevelInitialize(*level);
  ASSERT_EQ(factory->ShootingColorBubbleTemplates.size(), 2u);
  for (int i = 0; i < 50; ++i) {
    auto* piece = dynamic_cast<ColorBubble*>(factory->CreateRandomColorBubble());
    EXPECT_NE(piece->Type, ColorBubbleType::Blue);
    PoolReturn::ReturnToOwnPool(&piece->Owner());
  }
  factory->ResetAvailableShootingBubbles(info);
  // Undoes the narrowing: the list is as long as the level's own again, blue included.
  EXPECT_EQ(factory->ShootingColorBubbleTemplates.size(), info.AvailableColors.size());
}

TEST_F(FactoryTest, WithNoColourLeftOnTheBoardThePlayerIsHandedTheLevelsColours) {
  for (auto& row : level->Tiles) std::fill(row.begin(), row.end(), nullptr);
  factory->PostLevelInitialize(*level);
  // Makes sure the loop below really draws with an empty list, where the colours have to come from
  // the level.
  ASSERT_TRUE(factory->ShootingColorBubbleTemplates.empty());
  for (int i = 0; i < 20; ++i) {
    Bubble* piece = nullptr;
    ASSERT_NO_THROW(piece = factory->CreateRandomColorBubble());
    auto* colored = dynamic_cast<ColorBubble*>(piece);
    ASSERT_NE(colored, nullptr);
    EXPECT_NE(std::find(info.AvailableColors.begin(), info.AvailableColors.end(), colored->Type),
              info.AvailableColors.end());
    PoolReturn::ReturnToOwnPool(&piece->Owner());
  }
}

TEST_F(FactoryTest, AKillDuringTheColourHandOverLeavesASaveThatStartsWithItsBoard) {
  bool killedMidWay = false;
  // Each round allows a different number of writes, from none to seven, so that the kill can fall
  // at different points of the hand-over.
  for (int writes = 0; writes < 8; ++writes) {
    DyingStore dying(writes);
    {
      // The block ends this installation before the next store is installed below.
      const engine::Prefs::Installation install(dying);
      factory->Reset();
      try {
        factory->PreLevelInitialize(info);
      } catch (const DyingStore::Killed&) {
      }
    }
    // Killed with something already stored would mean that part of a hand-over reached the save.
    killedMidWay = killedMidWay || (dying.WasKilled() && !dying.AllValues().empty());
    // What was on disk at the kill becomes the save of the next start, which must build a full
    // list whether it finds a hand-over or not.
    engine::MemoryStore next = dying.Disk();
    const engine::Prefs::Installation install(next);
    factory->Reset();
    factory->PreLevelInitialize(info);
    ASSERT_EQ(factory->RandomizedColorBubbleTemplates.size(), info.AvailableColors.size()) << writes << " writes";
    Bubble* random = nullptr;
    ASSERT_NO_THROW(random = factory->CreateBubble(11)) << writes << " writes";
    EXPECT_NE(dynamic_cast<ColorBubble*>(random), nullptr);
    PoolReturn::ReturnToOwnPool(&random->Owner());
  }
  EXPECT_FALSE(killedMidWay) << "a kill leaves the hand-over whole or absent";
}

// A level of orange tiles and random tiles: what the random tiles become tells which colour
// list the factory took.
class HandOverTest : public MatchFixture {
protected:
  ColorBubbleType RandomTileColour() {
    factory->Reset();
    factory->PreLevelInitialize(info);
    // One draw is enough: the stored lists that can be taken hold nothing but red, and the level's
    // own colours are all orange.
    auto* piece = dynamic_cast<ColorBubble*>(factory->CreateBubble(11));
    const ColorBubbleType type = piece->Type;
    PoolReturn::ReturnToOwnPool(&piece->Owner());
    return type;
  }
};

TEST_F(HandOverTest, RandomTilesTakeOnlyAnIntactHandOverMadeForTheirLevel) {
  LoadBoard("MODE 4\nSIZE 4/2\n3 3 3 3\n11 11 11\n");
  const std::int32_t red = ToInt(ColorBubbleType::Red);
  struct Case {
    const char* name;
    std::function<void()> store;
    bool taken;
    bool warned;
  };
  // There are three outcomes. A list for this level is used; one for another level, or for none,
  // is passed over silently; a damaged one is passed over with a warning. The huge count is the
  // largest 32-bit integer with a single entry behind it.
  const Case cases[] = {
      {"made for this level", [&] { ProgressKeys::StoreColourHandOver(4, {red}); }, true, false},
      {"made for another level", [&] { ProgressKeys::StoreColourHandOver(20, {red}); }, false, false},
      {"from a save that names no level",
       [&] {
         ProgressKeys::StoreColourHandOver(4, {red});
         ProgressKeys::AvailableColorsLevel().Delete();
       },
       false, false},
      {"a huge count",
       [&] {
         ProgressKeys::StoreColourHandOver(4, {red});
         ProgressKeys::NumAvailableColors().Set(2147483647);
       },
       false, true},
      {"colour 99", [&] { ProgressKeys::StoreColourHandOver(4, {99}); }, false, true},
      {"colour -1", [&] { ProgressKeys::StoreColourHandOver(4, {-1}); }, false, true},
      {"a text",
       [&] {
         ProgressKeys::StoreColourHandOver(4, {red});
         // Goes past ProgressKeys to put a text where a number is expected.
         engine::Prefs::Store().SetString("available_colors_0", "red");
       },
       false, true},
      {"a missing entry",
       [&] {
         // The count stays at two while the second entry is gone.
         ProgressKeys::StoreColourHandOver(4, {red, red});
         ProgressKeys::AvailableColors(1).Delete();
       },
       false, true},
  };
  for (const Case& c : cases) {
    // Clears what the case before left, since some cases change single keys and would otherwise
    // mix with it.
    ProgressKeys::DeleteColourHandOver();
    c.store();
    // A warning from an earlier case must not count for this one.
    log.Clear();
    EXPECT_EQ(RandomTileColour(), c.taken ? ColorBubbleType::Red : ColorBubbleType::Orange) << c.name;
    EXPECT_EQ(log.Contains(engine::LogLevel::Warning, "damaged"), c.warned) << c.name;
  }
}

TEST_F(HandOverTest, EntriesOfOneColourShareItsPoolWhichIsFilledOnce) {
  LoadBoard("SIZE 10/3\n5 5 5 5 5 5 5 5 5 5\n5 5 5 5 5 5 5 5 5\n5 5 5 5 5 5 5 5 5 5\n");
  // The list has one entry per coloured tile, repeats included: 10 + 9 + 10 = 29.
  ASSERT_EQ(info.AvailableColors.size(), 29u);
  const ObjectPool* red = bubblePool->GetColorBubblePool(ColorBubbleType::Red);
  // The pool holds its initial size or the 29 pieces the level needs, whichever is larger. Filling
  // it again for each of the 29 entries would push the count past that.
  EXPECT_EQ(red->CreatedCount(), std::max(red->InitialSize, 29));
}

}  // namespace
}  // namespace KorrinMirthbay::testing
