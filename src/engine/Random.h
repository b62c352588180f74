#pragma once
// The shared random source. Integer draws exclude the upper bound, float draws include
// both bounds. Seeded once at start; tests and the bot seed it to repeat a run.
#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
  static void Seed(std::uint64_t seed);
  // A value in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
  static int Range(int minInclusive, int maxExclusive);
  // A value in [minInclusive, maxInclusive].
  static float Range(float minInclusive, float maxInclusive);
  // A value in [0, 1].
  static float Value();

private:
  static std::mt19937_64& Generator();
};

}  // namespace engine
