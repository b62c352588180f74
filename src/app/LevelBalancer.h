#pragma once
// The level tools that use the bot's recorded results: the warnings `levels check` adds when
// a level is out of line with them, and `levels balance`, which sets each level's LIMIT and
// STARS lines by the balance rule from the casual and the expert model's records.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "app/BalanceFile.h"

namespace KorrinMirthbay {

class LevelBalancer {
public:
  LevelBalancer() = delete;

  // "file:line:column: warning: ..." lines for one level file; none for a file whose number
  // cannot be read or that cannot be parsed (the checker reports that).
  static std::vector<std::string> CheckWarnings(const std::filesystem::path& file, const BalanceFile& balance);
  // The text with its STARS line set to thresholds (added after the SIZE line when missing).
  static std::string WithStars(const std::string& text, const StarThresholds& thresholds);
  // The text with the supply of its LIMIT line set (added after the SIZE line when missing).
  static std::string WithLimit(const std::string& text, int limit);

  // The supply the rule gives a level from the two models' records; for a breather the
  // casual aim rises to BreatherRate of the neighbours' rates. None when even the measured
  // supply falls short (the bot should measure with more bubbles to spare).
  static std::optional<int> ChooseLimit(int level, const BalanceRecord& casual, const BalanceRecord& expert,
                                        double neighbourRate);

  // Prints, per level file, the LIMIT and STARS the rule gives; with write, rewrites the files
  // that differ and brings their records to the new supply and text (stars within the rule's
  // tolerance stay), then saves balance to balancePath. Returns the exit code.
  static int Balance(const std::vector<std::filesystem::path>& files, BalanceFile& balance,
                     const std::filesystem::path& balancePath, bool write, std::int32_t pointsPerBubble);
};

}  // namespace KorrinMirthbay
