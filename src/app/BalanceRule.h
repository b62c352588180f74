#pragma once
// How a level's supply and star thresholds follow from the bot's play, and what counts as out
// of line. Levels are balanced for people: the casual player model sets the supply and the
// stars, the expert model is the ceiling.
//   supply    the fewest bubbles with which the casual model wins as often as the curve wants
//             (CasualAim) and the expert wins at least MinExpertRate (plus a margin);
//   one star  any win: the lowest winning score of either model less a fifth;
//   two stars the casual model's median winning score;
//   three     the expert's 80th percentile of winning scores;
// each rounded down to a multiple of 10 and kept strictly rising, and kept apart on the score
// bar: two stars at most 80 % of three, one star at most 70 % of two.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace KorrinMirthbay {

struct StarThresholds {
  std::int32_t Star1 = 0;
  std::int32_t Star2 = 0;
  std::int32_t Star3 = 0;
  bool operator==(const StarThresholds&) const = default;
  std::string ToString() const;
};

// One won attempt as the bot measured it.
struct BalanceWin {
  std::int32_t Shots = 0;
  std::int32_t Score = 0;
  bool operator==(const BalanceWin&) const = default;
};

// What one player model measured at one level, as recorded in data/balance.json.
struct BalanceRecord {
  int Runs = 0;
  // The level's supply the figures below are for, and the supply the bot played with (more
  // when it measured with bubbles to spare, so the supply can be set from it).
  int Limit = 0;
  int MeasuredSupply = 0;
  double WinRate = 0.0;
  double MeanStars = 0.0;
  // Lowest, median and 80th-percentile winning score; fewest shots of a win.
  std::array<std::int32_t, 3> WinningScore{};
  std::int32_t FewestWinningShots = 0;
  // A fingerprint of the whole level text the figures were measured on.
  std::string TextHash{};
  // Every win with the measured supply.
  std::vector<BalanceWin> Wins{};
};

class BalanceRule {
public:
  BalanceRule() = delete;

  static constexpr int MinWinningShots = 5;
  static constexpr double MinExpertRate = 0.6;
  // A breather's casual win rate above both its neighbours'.
  static constexpr double BreatherLead = 0.15;
  // What balancing keeps above each floor, so that a fresh run with other seeds stays above it.
  static constexpr double Margin = 0.03;
  static constexpr double Tolerance = 0.1;
  static constexpr std::int32_t MaxTwoOfThreePercent = 80;
  static constexpr std::int32_t MaxOneOfTwoPercent = 70;

  // The lowest casual win rate a level may have: 95 % for levels 1-3, 85 % to level 10, 50 %
  // to level 30, 25 % after.
  static double MinCasualRate(int level);
  // The casual win rate balancing aims a level at: a gentle fall from level to level, above
  // the floors.
  static double CasualAim(int level);
  // The casual win rate a breather needs beside a neighbour the casual model wins this often:
  // BreatherLead more, or every attempt where that would pass 100 %.
  static double BreatherRate(double neighbourRate);

  static StarThresholds FromFigures(std::int32_t lowest, std::int32_t casualMedian, std::int32_t expertHigh);
  // None unless both models won the level.
  static std::optional<StarThresholds> FromRecords(const BalanceRecord& casual, const BalanceRecord& expert);
  static bool KeepsSpacing(const StarThresholds& thresholds);
  // Every threshold within a tenth (and at least 10 points) of the one the rule gives, and the
  // spacing kept.
  static bool InLine(const StarThresholds& current, const StarThresholds& wanted);
  // The record's figures for another supply (at most the measured one) and thresholds.
  static BalanceRecord AtLimit(const BalanceRecord& record, int limit, const StarThresholds& thresholds,
                               std::int32_t pointsPerBubble);
  // Share of the runs won within that supply.
  static double WinRateAt(const BalanceRecord& record, int limit);

  // The warnings for one level whose text has that hash and those thresholds; empty when in
  // line. A missing record is a warning of its own.
  static std::vector<std::string> Warnings(int level, const BalanceRecord* casual, const BalanceRecord* expert,
                                           const StarThresholds& current, const std::string& textHash);
  // A short stable fingerprint (FNV-1a, hexadecimal) of a whole level text, line endings ignored.
  static std::string HashText(const std::string& text);
};

}  // namespace KorrinMirthbay
