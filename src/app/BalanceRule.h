#pragma once
// How a level's star thresholds follow from the bot's wins, and what counts as out of line:
//   one star  at the lowest winning score the bot reached, less a fifth (any win earns a star);
//   two stars at the median winning score (a typical good win);
//   three     at the 80th percentile of winning scores (an excellent one);
// each rounded down to a multiple of 10 and kept strictly rising. When the bot's wins lie close
// together those figures bunch up (stars a few points apart would sit on top of each other on
// the score bar, and the third would cost nothing more than the second), so the thresholds keep
// a minimum spacing, worked from the top down: two stars at most 80 % of three stars, and one
// star at most 70 % of two stars, each limit itself rounded down. A level is out of line when
// a threshold differs from the rule's by more than a tenth or its thresholds break that spacing,
// and off the curve when the bot wins it less than a fifth of the time or wins it in fewer than
// 5 shots.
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

// What the bot measured at one level, as recorded in data/balance.json.
struct BalanceRecord {
  int Runs = 0;
  double WinRate = 0.0;
  double MeanStars = 0.0;
  // Lowest, median and 80th-percentile winning score; fewest shots of a win.
  std::array<std::int32_t, 3> WinningScore{};
  std::int32_t FewestWinningShots = 0;
  // A fingerprint of the level text the figures were measured on.
  std::string TextHash;
};

class BalanceRule {
public:
  BalanceRule() = delete;

  static constexpr double MinWinRate = 0.2;
  static constexpr int MinWinningShots = 5;
  static constexpr double Tolerance = 0.1;
  // The largest share, in percent, of the next threshold up that two stars and one star may be.
  static constexpr std::int32_t MaxTwoOfThreePercent = 80;
  static constexpr std::int32_t MaxOneOfTwoPercent = 70;

  // None when there are no wins to set thresholds from.
  static std::optional<StarThresholds> FromWinningScores(const std::vector<std::int32_t>& scores);
  static std::optional<StarThresholds> FromRecord(const BalanceRecord& record);
  // Whether two stars and one star keep their distance below the next threshold up.
  static bool KeepsSpacing(const StarThresholds& thresholds);
  // Every threshold within a tenth (and at least 10 points) of the one the rule gives, and the
  // spacing kept.
  static bool InLine(const StarThresholds& current, const StarThresholds& wanted);
  // The warnings for a level whose text has that hash and those thresholds; empty when in line.
  static std::vector<std::string> Warnings(const BalanceRecord& record, const StarThresholds& current,
                                           const std::string& textHash);
  // A short stable fingerprint (FNV-1a, hexadecimal) of a level text without its STARS line,
  // line endings ignored.
  static std::string HashText(const std::string& text);
};

}  // namespace KorrinMirthbay
