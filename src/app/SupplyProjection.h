#pragma once
// A bot attempt measured with more bubbles than a level gives, seen as if played with fewer.
// The bot's play never looks at the supply left, so an attempt that won within the smaller
// supply is the same win there; it only has fewer bubbles left over, and each of those is one
// bubble's score less. That lets one run with a generous supply stand for every supply up to it.
#include <cstdint>

#include "app/BotAttempt.h"
#include "level/LevelInfo.h"

namespace KorrinMirthbay {

class SupplyProjection {
public:
  SupplyProjection() = delete;

  // The attempt as played with supply bubbles (at most measuredSupply); its stars by the
  // thresholds of level.
  static BotRunResult AtSupply(const BotRunResult& measured, int measuredSupply, int supply,
                               std::int32_t pointsPerBubble, const LevelInfo& level);
};

}  // namespace KorrinMirthbay
