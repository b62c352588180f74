/*
 * Tests the score from the highest threshold down, so a score exactly on a threshold earns that
 * star.
 */
#include "logic/WinResult.h"

#include "level/LevelInfo.h"

namespace KorrinMirthbay {

std::int32_t WinResult::StarsForScore(std::int32_t score, const LevelInfo& info) {
  if (score >= info.Star3Score) return 3;
  if (score >= info.Star2Score) return 2;
  if (score >= info.Star1Score) return 1;
  return 0;
}

}  // namespace KorrinMirthbay
