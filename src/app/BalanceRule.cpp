#include "app/BalanceRule.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/BotStatistics.h"

namespace KorrinMirthbay {

namespace {

std::int32_t DownToTen(double value) { return static_cast<std::int32_t>(std::floor(value / 10.0)) * 10; }

StarThresholds Rising(std::int32_t s1, std::int32_t s2, std::int32_t s3) {
  s1 = std::max(s1, 10);
  s2 = std::max(s2, s1 + 10);
  s3 = std::max(s3, s2 + 10);
  return {s1, s2, s3};
}

bool OutOfLine(std::int32_t current, std::int32_t wanted) {
  return std::abs(current - wanted) > std::max(10.0, BalanceRule::Tolerance * wanted);
}

std::string Percent(double rate) {
  char text[32];
  std::snprintf(text, sizeof text, "%.0f %%", rate * 100.0);
  return text;
}

}  // namespace

std::string StarThresholds::ToString() const {
  return std::to_string(Star1) + "/" + std::to_string(Star2) + "/" + std::to_string(Star3);
}

double BalanceRule::MinCasualRate(int level) {
  if (level <= 3) return 0.95;
  if (level <= 10) return 0.85;
  if (level <= 30) return 0.5;
  return 0.25;
}

double BalanceRule::CasualAim(int level) {
  if (level <= 3) return 0.98;
  if (level <= 10) return 0.9;
  if (level <= 30) return 0.72 - 0.16 * (level - 11) / 19.0;
  return std::max(0.56 - 0.18 * (level - 31) / 29.0, MinCasualRate(level) + Margin);
}

double BalanceRule::BreatherRate(double neighbourRate) { return std::min(neighbourRate + BreatherLead, 1.0); }

StarThresholds BalanceRule::FromFigures(std::int32_t lowest, std::int32_t casualMedian, std::int32_t expertHigh) {
  const std::int32_t s3 = DownToTen(expertHigh);
  // Shares in whole numbers, so that a threshold exactly at its limit is never lost to rounding.
  const std::int32_t s2 = DownToTen(std::min(casualMedian, s3 * MaxTwoOfThreePercent / 100));
  const std::int32_t oneLimit = s2 * MaxOneOfTwoPercent / 100;
  const std::int32_t s1 = DownToTen(std::min(lowest * 0.8, static_cast<double>(oneLimit)));
  return Rising(s1, s2, s3);
}

std::optional<StarThresholds> BalanceRule::FromRecords(const BalanceRecord& casual, const BalanceRecord& expert) {
  if (casual.WinRate <= 0.0 || expert.WinRate <= 0.0) return std::nullopt;
  return FromFigures(std::min(casual.WinningScore[0], expert.WinningScore[0]), casual.WinningScore[1],
                     expert.WinningScore[2]);
}

bool BalanceRule::KeepsSpacing(const StarThresholds& thresholds) {
  return thresholds.Star2 * 100 <= thresholds.Star3 * MaxTwoOfThreePercent &&
         thresholds.Star1 * 100 <= thresholds.Star2 * MaxOneOfTwoPercent;
}

bool BalanceRule::InLine(const StarThresholds& current, const StarThresholds& wanted) {
  return KeepsSpacing(current) && !OutOfLine(current.Star1, wanted.Star1) && !OutOfLine(current.Star2, wanted.Star2) &&
         !OutOfLine(current.Star3, wanted.Star3);
}

double BalanceRule::WinRateAt(const BalanceRecord& record, int limit) {
  if (record.Runs <= 0) return 0.0;
  limit = std::min(limit, record.MeasuredSupply);
  const auto wins = std::count_if(record.Wins.begin(), record.Wins.end(),
                                  [limit](const BalanceWin& win) { return win.Shots <= limit; });
  return static_cast<double>(wins) / record.Runs;
}

BalanceRecord BalanceRule::AtLimit(const BalanceRecord& record, int limit, const StarThresholds& thresholds,
                                   std::int32_t pointsPerBubble) {
  BalanceRecord out = record;
  limit = std::min(limit, record.MeasuredSupply);
  out.Limit = limit;
  out.WinRate = std::round(WinRateAt(record, limit) * 10000.0) / 10000.0;
  std::vector<std::int32_t> scores;
  std::vector<std::int32_t> shots;
  int stars = 0;
  for (const BalanceWin& win : record.Wins) {
    if (win.Shots > limit) continue;
    // Each bubble the smaller supply would not have left over is one bubble's score less.
    const std::int32_t score = win.Score - pointsPerBubble * (record.MeasuredSupply - limit);
    scores.push_back(score);
    shots.push_back(win.Shots);
    stars += score >= thresholds.Star3 ? 3 : score >= thresholds.Star2 ? 2 : score >= thresholds.Star1 ? 1 : 0;
  }
  out.MeanStars = record.Runs > 0 ? std::round(1000.0 * stars / record.Runs) / 1000.0 : 0.0;
  out.WinningScore = {};
  out.FewestWinningShots = 0;
  if (!scores.empty()) {
    out.WinningScore = {*std::min_element(scores.begin(), scores.end()), BotStatistics::Percentile(scores, 50),
                        BotStatistics::Percentile(scores, 80)};
    out.FewestWinningShots = *std::min_element(shots.begin(), shots.end());
  }
  return out;
}

std::vector<std::string> BalanceRule::Warnings(int level, const BalanceRecord* casual, const BalanceRecord* expert,
                                               const StarThresholds& current, const std::string& textHash) {
  std::vector<std::string> warnings;
  if (!casual || !expert) {
    warnings.push_back(std::string("no recorded results of the ") + (!casual ? "casual" : "expert") +
                       " player model for level " + std::to_string(level));
    return warnings;
  }
  if (casual->TextHash != textHash || expert->TextHash != textHash) {
    warnings.push_back("the level changed since the bot's recorded results; run the bot on it again");
    return warnings;
  }
  if (casual->WinRate < MinCasualRate(level)) {
    warnings.push_back("the casual model wins only " + Percent(casual->WinRate) + " (at least " +
                       Percent(MinCasualRate(level)) + " wanted)");
  }
  if (expert->WinRate < MinExpertRate) {
    warnings.push_back("the expert model wins only " + Percent(expert->WinRate) + " (at least " +
                       Percent(MinExpertRate) + " wanted)");
  }
  const std::int32_t fewest = std::min(casual->WinRate > 0.0 ? casual->FewestWinningShots : 1 << 20,
                                       expert->WinRate > 0.0 ? expert->FewestWinningShots : 1 << 20);
  if (fewest < MinWinningShots) {
    warnings.push_back("the bot won in " + std::to_string(fewest) + " shots (at least " +
                       std::to_string(MinWinningShots) + " wanted)");
  }
  if (std::optional<StarThresholds> wanted = FromRecords(*casual, *expert)) {
    if (!KeepsSpacing(current)) {
      warnings.push_back("star thresholds " + current.ToString() + " sit too close together (two stars at most " +
                         std::to_string(MaxTwoOfThreePercent) + " % of three, one star at most " +
                         std::to_string(MaxOneOfTwoPercent) + " % of two; " + wanted->ToString() +
                         " by the balance rule)");
    } else if (!InLine(current, *wanted)) {
      warnings.push_back("star thresholds " + current.ToString() + " are out of line with the bot's results (" +
                         wanted->ToString() + " by the balance rule)");
    }
  }
  return warnings;
}

std::string BalanceRule::HashText(const std::string& text) {
  std::uint64_t hash = 0xcbf29ce484222325ULL;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    for (std::size_t i = start; i < end; ++i) {
      if (text[i] == '\r') continue;
      hash ^= static_cast<unsigned char>(text[i]);
      hash *= 0x100000001b3ULL;
    }
    hash ^= '\n';
    hash *= 0x100000001b3ULL;
    start = end + 1;
  }
  char out[17];
  std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(hash));
  return out;
}

}  // namespace KorrinMirthbay
