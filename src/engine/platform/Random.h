#pragma once
// The shared random source. Integer draws exclude the upper bound, float draws include
// both bounds. Seeded once at start; tests and the bot seed it to repeat a run.
#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
  // Seeds the source for as long as it lives, then puts back the sequence as it was, so a
  // seeded test or run leaves the next one the draws it would have had.
  class [[nodiscard]] SeedScope {
  public:
    explicit SeedScope(std::uint64_t seed);
    ~SeedScope();
    SeedScope(const SeedScope&) = delete;
    SeedScope& operator=(const SeedScope&) = delete;

  private:
    std::mt19937_64 saved;
  };

  static SeedScope Seeded(std::uint64_t seed) { return SeedScope(seed); }
  // Reseeds for good; for the application's start, which owns the whole process.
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
