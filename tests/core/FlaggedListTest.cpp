#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <random>

#include "core/FlaggedList.h"

using KorrinMirthbay::FlaggedList;

namespace {

struct Flagged {
  bool flag = false;
  std::size_t slot = 0;
};

}  // namespace

// Flags set and cleared in a shuffled order: the list holds exactly the flagged items, and every
// member's slot keeps pointing at its own place after the others' removals moved it.
TEST(FlaggedListTest, HoldsExactlyTheFlaggedItemsThroughRemovalsInAnyOrder) {
  std::array<Flagged, 9> items{};
  FlaggedList<Flagged> list;
  std::mt19937 random(7);
  for (int round = 0; round < 200; ++round) {
    Flagged& item = items[random() % items.size()];
    item.flag = !item.flag;
    if (item.flag) {
      list.Add(item, item.slot);
    } else {
      list.Remove(item.slot);
    }
    std::size_t flagged = 0;
    for (Flagged& other : items) {
      if (!other.flag) continue;
      ++flagged;
      EXPECT_TRUE(list.Any([&](const Flagged& member) { return &member == &other; })) << "round " << round;
    }
    ASSERT_EQ(list.Size(), flagged);
    EXPECT_FALSE(list.Any([](const Flagged& member) { return !member.flag; }));
  }
}
