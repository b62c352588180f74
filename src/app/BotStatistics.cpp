/*
 * Turns the results of one level's attempts into figures. The constructor makes a single pass that
 * sums and collects, then derives rates and percentiles from the totals. Percentile sorts its own
 * copy, so the collected lists keep the order of the runs. ToJson writes part of the figures and
 * rounds the rates.
 */
#include "app/BotStatistics.h"

#include <algorithm>
#include <cmath>

namespace KorrinMirthbay {

std::int32_t BotStatistics::Percentile(std::vector<std::int32_t> values, double percent) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  // Ten values at 90 percent give rank 9, so index 8, the ninth smallest; a rank below 1 takes the
  // smallest.
  const double rank = std::ceil(percent / 100.0 * static_cast<double>(values.size()));
  const std::size_t index = rank < 1.0 ? 0 : static_cast<std::size_t>(rank) - 1;
  return values[std::min(index, values.size() - 1)];
}

BotStatistics::BotStatistics(int levelNumber, const std::vector<BotRunResult>& runs)
    : Level(levelNumber), Runs(static_cast<int>(runs.size())) {
  std::vector<std::int32_t> scores, shots;
  int predicted = 0, right = 0, wins = 0, starSum = 0;
  for (const BotRunResult& run : runs) {
    scores.push_back(run.Score);
    shots.push_back(run.Shots);
    predicted += run.Predicted;
    right += run.PredictedRight;
    // The clamp keeps the index inside the four counters.
    Stars[static_cast<std::size_t>(std::clamp(run.Stars, 0, 3))] += 1;
    starSum += run.Stars;
    if (run.Stalled) ++Stalled;
    if (!run.Won) continue;
    ++wins;
    WinningScores.push_back(run.Score);
    WinningShots.push_back(run.Shots);
  }
  if (Runs > 0) {
    WinRate = static_cast<double>(wins) / Runs;
    MeanStars = static_cast<double>(starSum) / Runs;
  }
  // Without predictions the rate is 0, not a division by zero.
  PredictedLanding = predicted > 0 ? static_cast<double>(right) / predicted : 0.0;
  for (double p : {10.0, 50.0, 90.0}) {
    Score.push_back(Percentile(scores, p));
    ShotsUsed.push_back(Percentile(shots, p));
  }
}

nlohmann::ordered_json BotStatistics::ToJson() const {
  auto round = [](double v) { return std::round(v * 10000.0) / 10000.0; };
  nlohmann::ordered_json json;
  json["level"] = Level;
  json["runs"] = Runs;
  json["winRate"] = round(WinRate);
  json["stars"] = Stars;
  json["score"] = Score;
  json["shots"] = ShotsUsed;
  json["predictedLanding"] = round(PredictedLanding);
  return json;
}

}  // namespace KorrinMirthbay
