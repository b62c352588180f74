#pragma once
// One row of a level description: ten tile codes, position i is board column i. Ten is the
// widest board the format can express.
#include <array>
#include <cstdint>

namespace KorrinMirthbay {

class LevelRow {
public:
  static constexpr int kMaxColumns = 10;

  std::array<std::int32_t, kMaxColumns> Tiles{};
};

}  // namespace KorrinMirthbay
