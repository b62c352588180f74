#pragma once
// The figures of many attempts at one level: win rate, stars, percentiles of score and shots,
// how often the predicted landing was the real one, and the scores and shots of the wins that
// the star thresholds are set from.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <vector>

#include "app/BotAttempt.h"

namespace KorrinMirthbay {

class BotStatistics {
public:
  BotStatistics(int levelNumber, const std::vector<BotRunResult>& runs);

  // Nearest-rank percentile (0 to 100) of values; 0 for none.
  static std::int32_t Percentile(std::vector<std::int32_t> values, double percent);

  int Level = 0;
  int Runs = 0;
  double WinRate = 0.0;
  std::vector<int> Stars = std::vector<int>(4, 0);
  double MeanStars = 0.0;
  std::vector<std::int32_t> Score;  // percentiles 10, 50, 90
  std::vector<std::int32_t> ShotsUsed;
  double PredictedLanding = 0.0;
  std::vector<std::int32_t> WinningScores;
  std::vector<std::int32_t> WinningShots;
  int Stalled = 0;

  // {"level", "runs", "winRate", "stars", "score", "shots", "predictedLanding"}.
  nlohmann::ordered_json ToJson() const;
};

}  // namespace KorrinMirthbay
