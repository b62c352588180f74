/*
 * Checks the shuffle on lists too short to change, on the fairness of pairs, and on repeatability
 * under a seed.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/ListShuffle.h"

namespace KorrinMirthbay {
namespace {

TEST(ListShuffleTest, ShortListsStayAndPairsSwapHalfTheTime) {
  std::vector<int> empty;
  ListShuffle::Shuffle(empty);
  EXPECT_TRUE(empty.empty());
  std::vector<int> one{4};
  ListShuffle::Shuffle(one);
  EXPECT_EQ(one, std::vector<int>{4});

  const ListShuffle::SeedScope seed(11);
  int swapped = 0;
  for (int i = 0; i < 2000; ++i) {
    std::vector<int> pair{1, 2};
    ListShuffle::Shuffle(pair);
    swapped += pair[0] == 2 ? 1 : 0;
  }
  // A fair swap over 2000 rounds has a standard deviation of about 22, so 120 is more than five of
  // them.
  EXPECT_NEAR(swapped, 1000, 120);
}

TEST(ListShuffleTest, SeededShufflesRepeatAndKeepTheEntries) {
  std::vector<int> first{1, 2, 3, 4, 5, 6};
  std::vector<int> second = first;
  {
    const ListShuffle::SeedScope seed(5);
    ListShuffle::Shuffle(first);
  }
  {
    // A new scope restarts the sequence at the same seed.
    const ListShuffle::SeedScope seed(5);
    ListShuffle::Shuffle(second);
  }
  EXPECT_EQ(first, second);
  // Sorting shows that no entry was lost or doubled.
  std::sort(first.begin(), first.end());
  EXPECT_EQ(first, (std::vector<int>{1, 2, 3, 4, 5, 6}));
}

}  // namespace
}  // namespace KorrinMirthbay
