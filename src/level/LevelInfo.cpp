/*
 * Gives a level description its starting goal, deep copies and its colour list. Goals are held by
 * unique pointer, so copying clones each of them, and assignment goes through the copy
 * constructor. OnLoadLevel must run after the tile rows are filled, since it reads them.
 */
#include "level/LevelInfo.h"

#include <optional>

#include "core/ListShuffle.h"
#include "engine/platform/Random.h"
#include "level/CollectCollectablesGoal.h"
#include "level/TileCode.h"

namespace KorrinMirthbay {

LevelInfo::LevelInfo() {
  auto goal = std::make_unique<CollectCollectablesGoal>();
  goal->Type = CollectableBubbleType::Fish;
  goal->Amount = 0;
  Goals.push_back(std::move(goal));
}

LevelInfo::LevelInfo(const LevelInfo& other)
    : Number(other.Number),
      Rows(other.Rows),
      Columns(other.Columns),
      NumBubbles(other.NumBubbles),
      Star1Score(other.Star1Score),
      Star2Score(other.Star2Score),
      Star3Score(other.Star3Score),
      Tiles(other.Tiles),
      AvailableColors(other.AvailableColors),
      BoosterAvailable(other.BoosterAvailable) {
  for (const auto& goal : other.Goals) Goals.push_back(goal->Clone());
}

LevelInfo& LevelInfo::operator=(const LevelInfo& other) {
  if (this != &other) {
    // The copy is finished before this object changes, so a failing allocation leaves it as it
    // was.
    LevelInfo copy(other);
    *this = std::move(copy);
  }
  return *this;
}

void LevelInfo::OnLoadLevel() {
  for (const LevelRow& row : Tiles) {
    for (std::int32_t v : row.Tiles) {
      // Appends without clearing, so a second call would add every colour again.
      if (const std::optional<ColorBubbleType> color = TileCode(v).Color()) AvailableColors.push_back(*color);
    }
  }
  if (!AvailableColors.empty()) return;
  std::vector<ColorBubbleType> colors(kColorBubbleTypes.begin(), kColorBubbleTypes.end());
  ListShuffle::Shuffle(colors);
  // The upper bound is exclusive, so count is 3 or 4, and kColorBubbleTypes must hold at least 4
  // colours.
  const int count = engine::Random::Range(3, 5);
  AvailableColors.assign(colors.begin(), colors.begin() + count);
}

}  // namespace KorrinMirthbay
