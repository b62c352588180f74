/*
 * Checks the bounds of random draws and how seed scopes nest, with each test holding a SeedScope
 * so that its draws repeat from run to run.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/platform/Random.h"

using engine::Random;

TEST(RandomTest, IntegerDrawsExcludeTheUpperBoundFloatDrawsIncludeBoth) {
  const Random::SeedScope seed(7);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    int v = Random::Range(0, 3);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 3);
    seen.insert(v);
    float f = Random::Range(1.0f, 2.0f);
    ASSERT_GE(f, 1.0f);
    ASSERT_LE(f, 2.0f);
  }
  EXPECT_EQ(seen.size(), 3u);
  // An empty range gives back its bound instead of failing.
  EXPECT_EQ(Random::Range(5, 5), 5);
}

TEST(RandomTest, ASeedRepeatsTheSequenceAndItsScopeGivesBackTheDrawsThatWereDue) {
  const Random::SeedScope outer(5);
  int due = 0;
  {
    // Same seed as outer, which has drawn nothing yet, so this first draw is the one outer still
    // owes.
    const Random::SeedScope probe(5);
    due = Random::Range(0, 1000000);
  }
  int a = 0;
  float b = 0.0f;
  {
    const Random::SeedScope seed(42);
    a = Random::Range(0, 1000000);
    b = Random::Value();
  }
  {
    const Random::SeedScope again(42);
    EXPECT_EQ(Random::Range(0, 1000000), a);
    EXPECT_EQ(Random::Value(), b);
  }
  // The inner scopes left the outer sequence where it was: its first draw is still the next.
  EXPECT_EQ(Random::Range(0, 1000000), due);
}
