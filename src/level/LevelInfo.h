#pragma once
// A parsed level description: size, supply, star thresholds, tile rows, colour list, goals and
// which boosters may be used. Built in one pass by the parser and afterwards only read.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/BubbleTypes.h"
#include "level/LevelGoal.h"
#include "level/LevelRow.h"

namespace KorrinMirthbay {

class LevelInfo {
public:
  LevelInfo();
  LevelInfo(const LevelInfo& other);
  LevelInfo& operator=(const LevelInfo& other);
  LevelInfo(LevelInfo&&) noexcept = default;
  LevelInfo& operator=(LevelInfo&&) noexcept = default;
  ~LevelInfo() = default;

  std::int32_t Number = 0;
  std::int32_t Rows = 0;
  std::int32_t Columns = 0;
  std::int32_t NumBubbles = 10;
  std::int32_t Star1Score = 0;
  std::int32_t Star2Score = 0;
  std::int32_t Star3Score = 0;
  std::vector<LevelRow> Tiles;
  // One entry per coloured tile, repeats kept: common colours are offered more often.
  std::vector<ColorBubbleType> AvailableColors;
  // Starts with the collectables goal (Fish, Amount 0) that the parser counts into.
  std::vector<std::unique_ptr<LevelGoal>> Goals;
  // Whether each booster may be used, indexed by PurchasableBoosterBubbleType.
  std::array<bool, kBoosterKindCount> BoosterAvailable = [] {
    std::array<bool, kBoosterKindCount> all{};
    all.fill(true);
    return all;
  }();

  bool IsBoosterAvailable(PurchasableBoosterBubbleType type) const {
    return BoosterAvailable[static_cast<std::size_t>(type)];
  }

  // Derives AvailableColors from the tile rows; when no tile names a colour, 3 or 4 distinct
  // shuffled colours. The parser calls it once, last.
  void OnLoadLevel();
};

}  // namespace KorrinMirthbay
