#pragma once
// Shuffles lists in place with a generator of its own, seeded from the clock on first use, so
// that colour shuffles do not disturb the shared random source.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

namespace KorrinMirthbay {

class ListShuffle {
public:
  ListShuffle() = delete;

  // For n from the length down to 2: draw k in [0, n) and swap the entries at k and n - 1.
  template <typename T>
  static void Shuffle(std::vector<T>& list) {
    for (std::size_t n = list.size(); n > 1; --n) {
      std::size_t k = Draw(n);
      using std::swap;
      swap(list[k], list[n - 1]);
    }
  }

  // Makes the following shuffles repeatable (tests, bot runs).
  static void Seed(std::uint64_t seed) { Rng().seed(seed); }

  // Seeds the shuffles while it lives, then puts the generator back as it was.
  class [[nodiscard]] SeedScope {
  public:
    explicit SeedScope(std::uint64_t seed) : saved(Rng()) { Rng().seed(seed); }
    ~SeedScope() { Rng() = saved; }
    SeedScope(const SeedScope&) = delete;
    SeedScope& operator=(const SeedScope&) = delete;

  private:
    std::mt19937_64 saved;
  };

private:
  static std::mt19937_64& Rng() {
    static std::mt19937_64 rng(static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count() ^
                                                          std::chrono::system_clock::now().time_since_epoch().count()));
    return rng;
  }

  // Uniform in [0, n), drawn by rejection so a seed gives the same order on every library.
  static std::size_t Draw(std::size_t n) {
    const std::uint64_t span = n;
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t draw;
    do {
      draw = Rng()();
    } while (draw >= limit);
    return static_cast<std::size_t>(draw % span);
  }
};

}  // namespace KorrinMirthbay
