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

// The lowest, median and 80th-percentile winning scores to thresholds. Three stars set the scale;
// the lower thresholds are the bot's figures unless those crowd the threshold above them.
StarThresholds FromFigures(std::int32_t lowest, std::int32_t median, std::int32_t high) {
  const std::int32_t s3 = DownToTen(high);
  // Shares in whole numbers, so that a threshold exactly at its limit is never lost to rounding.
  const std::int32_t s2 = DownToTen(std::min(median, s3 * BalanceRule::MaxTwoOfThreePercent / 100));
  const std::int32_t oneLimit = s2 * BalanceRule::MaxOneOfTwoPercent / 100;
  const std::int32_t s1 = DownToTen(std::min(lowest * 0.8, static_cast<double>(oneLimit)));
  return Rising(s1, s2, s3);
}

bool OutOfLine(std::int32_t current, std::int32_t wanted) {
  return std::abs(current - wanted) > std::max(10.0, BalanceRule::Tolerance * wanted);
}

}  // namespace

std::string StarThresholds::ToString() const {
  return std::to_string(Star1) + "/" + std::to_string(Star2) + "/" + std::to_string(Star3);
}

std::optional<StarThresholds> BalanceRule::FromWinningScores(const std::vector<std::int32_t>& scores) {
  if (scores.empty()) return std::nullopt;
  const std::int32_t lowest = *std::min_element(scores.begin(), scores.end());
  return FromFigures(lowest, BotStatistics::Percentile(scores, 50), BotStatistics::Percentile(scores, 80));
}

std::optional<StarThresholds> BalanceRule::FromRecord(const BalanceRecord& record) {
  if (record.Runs <= 0 || record.WinRate <= 0.0) return std::nullopt;
  return FromFigures(record.WinningScore[0], record.WinningScore[1], record.WinningScore[2]);
}

bool BalanceRule::KeepsSpacing(const StarThresholds& thresholds) {
  return thresholds.Star2 * 100 <= thresholds.Star3 * MaxTwoOfThreePercent &&
         thresholds.Star1 * 100 <= thresholds.Star2 * MaxOneOfTwoPercent;
}

bool BalanceRule::InLine(const StarThresholds& current, const StarThresholds& wanted) {
  return KeepsSpacing(current) && !OutOfLine(current.Star1, wanted.Star1) && !OutOfLine(current.Star2, wanted.Star2) &&
         !OutOfLine(current.Star3, wanted.Star3);
}

std::vector<std::string> BalanceRule::Warnings(const BalanceRecord& record, const StarThresholds& current,
                                               const std::string& textHash) {
  std::vector<std::string> warnings;
  if (!record.TextHash.empty() && record.TextHash != textHash) {
    warnings.push_back("the level changed since the bot's recorded results; run the bot on it again");
    return warnings;
  }
  char rate[32];
  std::snprintf(rate, sizeof rate, "%.0f %%", record.WinRate * 100.0);
  if (record.WinRate < MinWinRate) {
    warnings.push_back(std::string("the bot wins only ") + rate + " of its attempts (at least 20 % wanted)");
  }
  if (record.WinRate > 0.0 && record.FewestWinningShots < MinWinningShots) {
    warnings.push_back("the bot won in " + std::to_string(record.FewestWinningShots) + " shots (at least " +
                       std::to_string(MinWinningShots) + " wanted)");
  }
  if (std::optional<StarThresholds> wanted = FromRecord(record)) {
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
    const std::string line = text.substr(start, end - start);
    start = end + 1;
    // The thresholds are what balancing rewrites: they are no part of what the bot played.
    if (line.rfind("STARS ", 0) == 0) continue;
    for (char ch : line) {
      if (ch == '\r') continue;
      hash ^= static_cast<unsigned char>(ch);
      hash *= 0x100000001b3ULL;
    }
    hash ^= '\n';
    hash *= 0x100000001b3ULL;
  }
  char out[17];
  std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(hash));
  return out;
}

}  // namespace KorrinMirthbay
