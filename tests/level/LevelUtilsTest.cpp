/*
 * Pins the board queries of LevelUtils: neighbours, rings, radius growth, colour groups, floating
 * islands, empty slots and screen positions. Tests place pieces on a TestBoard, run a query and
 * compare the slots found, usually through SlotsOf. Result order is part of what is checked, so a
 * change of visiting order fails here even if the same slots are found. Rows alternate in width,
 * which is why the columns of diagonal neighbours depend on whether the row is even or odd.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <utility>
#include <vector>

#include "core/ProgressKeys.h"
#include "engine/store/Prefs.h"
#include "level/LevelUtils.h"
#include "level/TestBubble.h"

namespace KorrinMirthbay {
namespace {

using testing::TestBoard;
using Slots = std::vector<std::pair<int, int>>;

// Reads the slot each piece names for itself, not the place where the grid holds it, and keeps the
// query's order.
Slots SlotsOf(const std::vector<Bubble*>& bubbles) {
  Slots slots;
  for (const Bubble* bubble : bubbles) slots.emplace_back(bubble->Row, bubble->Column);
  return slots;
}

constexpr auto kRed = ColorBubbleType::Red;
constexpr auto kBlue = ColorBubbleType::Blue;

TEST(LevelUtilsTest, NeighboursFollowTheFixedOrderAndTheRowWidths) {
  TestBoard board(4, 6);
  // Fills only the rows in play, so the spare row stays empty.
  board.Fill(kRed);
  const Level& level = board.level;
  // Even row corner: no upper row, no left column.
  EXPECT_EQ(SlotsOf(LevelUtils::GetNeighbours(level, level.GetTile(0, 0))), (Slots{{0, 1}, {1, 0}}));
  // Last slot of an odd row: upper right exists, right does not.
  EXPECT_EQ(SlotsOf(LevelUtils::GetNeighbours(level, level.GetTile(1, 4))),
            (Slots{{0, 4}, {0, 5}, {1, 3}, {2, 4}, {2, 5}}));
  // From an even row, the diagonals are columns c-1 and c: (2,2) meets (1,1) and (1,2). From an
  // odd row they are c and c+1, so (1,4) above meets (0,4) and (0,5).
  EXPECT_EQ(SlotsOf(LevelUtils::GetNeighbours(level, level.GetTile(2, 2))),
            (Slots{{1, 1}, {1, 2}, {2, 1}, {2, 3}, {3, 1}, {3, 2}}));
  // Unlike GetNeighbours, this result starts with the bubble itself.
  EXPECT_EQ(SlotsOf(LevelUtils::GetNeighboursInRadius(level, level.GetTile(2, 2))),
            (Slots{{2, 2}, {1, 1}, {1, 2}, {2, 1}, {2, 3}, {3, 1}, {3, 2}}));
}

TEST(LevelUtilsTest, RingsVisitExactlyTheSlotsAtTheDistanceInOrder) {
  TestBoard board(9, 10);
  board.Fill(kRed);
  Bubble* centre = board.level.GetTile(4, 4);
  EXPECT_EQ(SlotsOf(LevelUtils::GetRing(board.level, centre, 0)), (Slots{{4, 4}}));
  EXPECT_EQ(SlotsOf(LevelUtils::GetRing(board.level, centre, 1)),
            (Slots{{3, 3}, {3, 4}, {5, 3}, {5, 4}, {4, 3}, {4, 5}}));
  // Distance 2 has twelve slots. None is cut off here, because the centre lies far enough from the
  // edges of a 9 by 10 board.
  EXPECT_EQ(SlotsOf(LevelUtils::GetRing(board.level, centre, 2)),
            (Slots{{3, 2}, {3, 5}, {5, 2}, {5, 5}, {2, 3}, {2, 5}, {6, 3}, {6, 5}, {6, 4}, {2, 4}, {4, 2}, {4, 6}}));
  // Around an odd-row bubble the ring of radius 1 is its neighbour set.
  Bubble* odd = board.level.GetTile(3, 4);
  Slots ring = SlotsOf(LevelUtils::GetRing(board.level, odd, 1));
  Slots neighbours = SlotsOf(LevelUtils::GetNeighbours(board.level, odd));
  // GetRing lists the rows above and below before the two side slots, while GetNeighbours goes row
  // by row, so only the sorted sets can be equal.
  std::sort(ring.begin(), ring.end());
  std::sort(neighbours.begin(), neighbours.end());
  EXPECT_EQ(ring, neighbours);
}

TEST(LevelUtilsTest, RadiusGrowsOnlyThroughOccupiedSlots) {
  TestBoard board(3, 6);
  Bubble* alone = board.Place(2, 0);
  board.Place(2, 2);  // two steps away, but the slot between is empty
  EXPECT_EQ(SlotsOf(LevelUtils::GetNeighboursInRadius(board.level, alone, 2)), (Slots{{2, 0}}));

  TestBoard chain(1, 6);
  for (int c = 0; c < 5; ++c) chain.Place(0, c);
  Bubble* start = chain.level.GetTile(0, 1);
  // From column 1, one step reaches columns 0 and 2, and the second step reaches 3. Radius 3 adds
  // column 4.
  EXPECT_EQ(SlotsOf(LevelUtils::GetNeighboursInRadius(chain.level, start, 2)), (Slots{{0, 1}, {0, 0}, {0, 2}, {0, 3}}));
  EXPECT_EQ(SlotsOf(LevelUtils::GetNeighboursInRadius(chain.level, start, 3)),
            (Slots{{0, 1}, {0, 0}, {0, 2}, {0, 3}, {0, 4}}));
  // Radius 0 still includes the direct neighbours.
  EXPECT_EQ(SlotsOf(LevelUtils::GetNeighboursInRadius(chain.level, start, 0)), (Slots{{0, 1}, {0, 0}, {0, 2}}));
}

TEST(LevelUtilsTest, MatchesAreTheSameColourGroupInDepthFirstOrder) {
  TestBoard board(4, 4);
  Bubble* start = board.Place(0, 1);
  board.Place(0, 0);
  board.Place(0, 2);
  board.Place(1, 0);
  board.Place(2, 0);
  board.Place(3, 2, kRed);  // same colour, not connected
  // The search follows (0,0) down through (1,0) to (2,0) before it comes back for (0,2), although
  // both touch the start.
  EXPECT_EQ(SlotsOf(LevelUtils::GetMatches(board.level, start)), (Slots{{0, 1}, {0, 0}, {1, 0}, {2, 0}, {0, 2}}));
}

TEST(LevelUtilsTest, MatchesOfPairsLonersAndBridges) {
  TestBoard pair(2, 4);
  Bubble* first = pair.Place(0, 0);
  pair.Place(0, 1);
  // No minimum size applies here: a pair comes back as a group of two.
  EXPECT_EQ(SlotsOf(LevelUtils::GetMatches(pair.level, first)), (Slots{{0, 0}, {0, 1}}));

  TestBoard bridge(2, 4);
  Bubble* left = bridge.Place(0, 0, kRed);
  bridge.Place(0, 1, kBlue);
  bridge.Place(0, 2, kRed);
  bridge.Place(1, 1, std::nullopt);  // a blocker neither matches nor connects
  EXPECT_EQ(SlotsOf(LevelUtils::GetMatches(bridge.level, left)), (Slots{{0, 0}}));
  // A piece without a colour gives an empty result, not a group holding just itself.
  EXPECT_TRUE(LevelUtils::GetMatches(bridge.level, bridge.level.GetTile(1, 1)).empty());

  // A shot not yet stored in its slot still finds its group.
  TestBoard landing(2, 4);
  landing.Place(0, 0);
  landing.Place(0, 1);
  // Slot (1,0) of the grid stays empty. The shot is still the first entry, and its neighbours are
  // found from the Row and Column it carries.
  Bubble* shot = landing.Loose(1, 0);
  EXPECT_EQ(SlotsOf(LevelUtils::GetMatches(landing.level, shot)), (Slots{{1, 0}, {0, 0}, {0, 1}}));
}

TEST(LevelUtilsTest, FloatingIslandsAreGroupsWithoutARowZeroMember) {
  TestBoard hanging(4, 4);
  hanging.Place(0, 1);
  hanging.Place(1, 1, std::nullopt);
  hanging.Place(2, 1, kBlue);
  hanging.Place(3, 1);
  // Support ignores colour: red, blocker, blue and red hang together from row 0, so nothing
  // floats.
  EXPECT_TRUE(LevelUtils::FindFloatingIslands(hanging.level).empty());

  TestBoard board(6, 4);
  board.Place(0, 0);
  board.Place(3, 1);
  board.Place(3, 2, kBlue);
  board.Place(4, 1, std::nullopt);
  board.Place(5, 2);
  // (3,1) touches both (3,2) and (4,1), which makes one island of mixed pieces. (5,2) touches none
  // of them and forms its own, and the piece in row 0 is left out.
  auto islands = LevelUtils::FindFloatingIslands(board.level);
  ASSERT_EQ(islands.size(), 2u);
  // Popped from the search stack: the last pushed neighbour comes out first.
  EXPECT_EQ(SlotsOf(islands[0]), (Slots{{3, 1}, {4, 1}, {3, 2}}));
  EXPECT_EQ(SlotsOf(islands[1]), (Slots{{5, 2}}));
}

// The sets reuse per-thread arrays: each must start empty, and sets alive together stay apart.
TEST(LevelUtilsTest, MembershipSetsStartEmptyAndNestWithoutSeeingEachOther) {
  TestBoard board(3, 4);
  Bubble* a = board.Place(0, 0);
  Bubble* b = board.Place(0, 1);
  Bubble* loose = board.Loose(1, 0);
  // Later rounds would show marks left behind by the sets of an earlier round.
  for (int round = 0; round < 3; ++round) {
    BubbleSet outer(board.level);
    EXPECT_FALSE(outer.Contains(a)) << round;
    EXPECT_TRUE(outer.Add(a));
    EXPECT_FALSE(outer.Add(a));
    {
      BubbleSet inner(board.level);
      EXPECT_FALSE(inner.Contains(a));
      EXPECT_TRUE(inner.Add(b));
      // The loose piece sits in no grid slot, yet membership has to work for it too.
      EXPECT_TRUE(inner.Add(loose));
      EXPECT_FALSE(inner.Add(loose));
      // A query inside takes its own set as well.
      EXPECT_EQ(SlotsOf(LevelUtils::GetMatches(board.level, a)), (Slots{{0, 0}, {0, 1}}));
    }
    EXPECT_TRUE(outer.Contains(a));
    EXPECT_FALSE(outer.Contains(b));
    EXPECT_FALSE(outer.Contains(loose));
  }
}

// The fast searches must give the general search's answer, order included, on any board: random
// boards of changing sizes one after another (so stale tables would show), pieces in the spare
// row and past an appended odd row's width, shots in flight, and boards with a piece off its slot.
TEST(LevelUtilsTest, FastSearchesAnswerAsTheGeneralSearch) {
  // The seed is fixed and mt19937's sequence is set by the standard, so a failing round can be
  // repeated.
  std::mt19937 random(7);
  for (int round = 0; round < 60; ++round) {
    const int rows = 1 + static_cast<int>(random() % 12);
    const int columns = 2 + static_cast<int>(random() % 9);
    TestBoard board(rows, columns);
    if (round % 3 == 0) board.level.AddBottomRow();
    const int percent = 40 + static_cast<int>(random() % 60);
    // Runs to Tiles.size() rather than Rows, so the spare row gets pieces as well.
    for (std::size_t r = 0; r < board.level.Tiles.size(); ++r) {
      for (std::size_t c = 0; c < board.level.Tiles[r].size(); ++c) {
        if (static_cast<int>(random() % 100) >= percent) continue;
        // 0 makes a piece without a colour. 1 to 3 are cast to colours, few enough for groups to
        // form often.
        const int colour = static_cast<int>(random() % 4);
        board.Place(static_cast<int>(r), static_cast<int>(c),
                    colour == 0 ? std::nullopt : std::optional<ColorBubbleType>(static_cast<ColorBubbleType>(colour)));
      }
    }
    if (round % 5 == 4) {
      // A piece that names another slot than the one it sits in.
      for (auto& row : board.level.Tiles) {
        for (Bubble* piece : row) {
          // Only the first piece of each row is shifted, so its Column may now name a neighbour's
          // slot or one past the row's end.
          if (piece) piece->Column += 1;
          if (piece) break;
        }
      }
    }
    std::vector<Bubble*> starts;
    for (const auto& row : board.level.Tiles) {
      for (Bubble* piece : row) {
        if (piece) starts.push_back(piece);
      }
    }
    // The shot may name a slot that another piece already occupies.
    starts.push_back(board.Loose(static_cast<int>(random() % static_cast<unsigned>(rows)), 0, kRed));
    for (Bubble* start : starts) {
      // Compares the piece pointers themselves, in order.
      EXPECT_EQ(LevelUtils::GetMatches(board.level, start), LevelUtils::SearchMatches(board.level, start))
          << "round " << round << " at " << start->Row << "," << start->Column;
    }
    EXPECT_EQ(LevelUtils::FindFloatingIslands(board.level), LevelUtils::SearchFloatingIslands(board.level))
        << "round " << round;
  }
}

TEST(LevelUtilsTest, EmptyNeighboursIncludeRowMinusOneWithinTheOddWidth) {
  TestBoard board(3, 5);
  // Unit tiles on a board of 5 by 3: 5 * 0.91 = 4.55 wide and 3 * 0.85 = 2.55 high.
  const ScreenLayoutInfo layout{1.0f, 1.0f, 4.55f, 2.55f};
  auto slots = [&](int row, int column) {
    Slots result;
    for (const auto& info : LevelUtils::GetEmptyNeighbours(board.level, row, column, layout)) {
      result.emplace_back(info.Row, info.Column);
    }
    return result;
  };
  EXPECT_EQ(slots(0, 2), (Slots{{0, 2}, {-1, 1}, {-1, 2}, {0, 1}, {0, 3}, {1, 1}, {1, 2}}));
  // Row -1 is odd and so four wide: (-1,3) is offered, (-1,4) is not. The asked slot comes first
  // as long as it is empty.
  EXPECT_EQ(slots(0, 4), (Slots{{0, 4}, {-1, 3}, {0, 3}, {1, 3}}));
  board.Place(1, 1);
  board.Place(0, 2);
  EXPECT_EQ(slots(0, 2), (Slots{{-1, 1}, {-1, 2}, {0, 1}, {0, 3}, {1, 2}}));
  // Rows below the grid read as empty and are offered.
  EXPECT_EQ(slots(3, 0), (Slots{{3, 0}, {2, 0}, {2, 1}, {3, 1}, {4, 0}, {4, 1}}));
  auto infos = LevelUtils::GetEmptyNeighbours(board.level, 0, 4, layout);
  // Index 1 is (-1,3), as in the list for slot (0,4) above.
  EXPECT_EQ(infos[1].Position, LevelUtils::CalculatePosition(layout, -1, 3));
}

TEST(LevelUtilsTest, PositionsFollowTheLayoutAndTheStoredScroll) {
  // Declared before the installation, so it is destroyed after it.
  engine::MemoryStore store;
  const engine::Prefs::Installation storeInstall(store);
  ScreenLayoutInfo layout{1.0f, 2.0f, 1.0f * 10 * 0.91f, 2.0f * 4 * 0.85f};
  const engine::Vector2 topLeft = LevelUtils::CalculatePosition(layout, 0, 0);
  EXPECT_NEAR(topLeft.x, -layout.TotalWidth * 0.5f + 0.91f * 0.5f, 1e-5f);
  EXPECT_NEAR(topLeft.y, layout.TotalHeight, 1e-5f);
  const engine::Vector2 odd = LevelUtils::CalculatePosition(layout, 1, 2);
  // Columns step by 0.91 but an odd row shifts by half the full tile width, 0.5: -4.095 + 0.5 +
  // 1.82 = -1.775.
  EXPECT_NEAR(odd.x, topLeft.x + 0.5f + 2 * 0.91f, 1e-5f);
  EXPECT_NEAR(odd.y, layout.TotalHeight - 2.0f * 0.85f, 1e-5f);

  ProgressKeys::ScrolledHeight().Set(1.5f);
  EXPECT_NEAR(LevelUtils::CalculatePosition(layout, 1, 2).y, odd.y + 1.5f, 1e-5f);
  layout.AnchorY = -3.0f;
  // Scroll and anchor add up: 5.1 + 1.5 - 3.0 = 3.6.
  EXPECT_NEAR(LevelUtils::CalculatePosition(layout, 1, 2).y, odd.y + 1.5f - 3.0f, 1e-5f);
}

}  // namespace
}  // namespace KorrinMirthbay
