/*
 * Checks the bounds and repeatability of random draws; all draws share one static generator, so
 * each test seeds it first.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/Random.h"

using engine::Random;

TEST(RandomTest, IntegerDrawsExcludeTheUpperBoundFloatDrawsIncludeBoth) {
  Random::Seed(7);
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
  // All of 0, 1 and 2 must turn up in the 2000 draws.
  EXPECT_EQ(seen.size(), 3u);
  // An empty range returns its lower bound.
  EXPECT_EQ(Random::Range(5, 5), 5);
}

TEST(RandomTest, ASeedRepeatsTheSequence) {
  Random::Seed(42);
  int a = Random::Range(0, 1000000);
  float b = Random::Value();
  Random::Seed(42);
  EXPECT_EQ(Random::Range(0, 1000000), a);
  EXPECT_EQ(Random::Value(), b);
}
