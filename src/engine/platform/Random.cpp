#include "engine/platform/Random.h"

namespace engine {

std::mt19937_64& Random::Generator() {
  static std::mt19937_64 generator(0x4d697274u);
  return generator;
}

void Random::Seed(std::uint64_t seed) { Generator().seed(seed); }

Random::SeedScope::SeedScope(std::uint64_t seed) : saved(Generator()) { Generator().seed(seed); }

Random::SeedScope::~SeedScope() { Generator() = saved; }

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // Drawn by hand rather than with std::uniform_int_distribution so that a seed gives the
  // same sequence with every standard library.
  std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
  std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  std::uint64_t draw;
  do {
    draw = Generator()();
  } while (draw >= limit);
  return static_cast<int>(minInclusive + static_cast<std::int64_t>(draw % span));
}

float Random::Range(float minInclusive, float maxInclusive) {
  return minInclusive + (maxInclusive - minInclusive) * Value();
}

float Random::Value() {
  // 24 random bits over 2^24 - 1 reaches both 0 and 1 exactly.
  std::uint64_t bits = Generator()() >> 40;
  return static_cast<float>(bits) / 16777215.0f;
}

}  // namespace engine
