#pragma once
// What a won attempt earned, decided at the verdict: the score with the bonus of the bubbles
// left over (spent on screen afterwards), and the stars that score is worth.
#include <cstdint>

namespace KorrinMirthbay {

class LevelInfo;

struct WinResult {
  std::int32_t Score = 0;
  std::int32_t Stars = 0;

  // 0 to 3 stars by the level's three thresholds.
  static std::int32_t StarsForScore(std::int32_t score, const LevelInfo& info);
  // The stars to store over a previous best: a better rating (or three stars) replaces it, a
  // worse one never lowers it, and a starless win stores nothing.
  static bool ReplacesStoredStars(std::int32_t stars, std::int32_t previousBest) {
    return stars == 3 || (stars > 0 && previousBest <= stars);
  }
};

}  // namespace KorrinMirthbay
