#pragma once
// The level tools that use the bot's recorded results: the warnings `levels check` adds when
// a level is out of line with them, and `levels balance`, which prints or rewrites each level's
// STARS line by the balance rule.
#include <filesystem>
#include <string>
#include <vector>

#include "app/BalanceFile.h"

namespace KorrinMirthbay {

class LevelBalancer {
public:
  LevelBalancer() = delete;

  // "file:line:column: warning: ..." lines for one level file; none for a file whose number
  // has no record or that cannot be parsed (the checker reports that).
  static std::vector<std::string> CheckWarnings(const std::filesystem::path& file, const BalanceFile& balance);
  // The text with its STARS line set to thresholds (added after the SIZE line when missing).
  static std::string WithStars(const std::string& text, const StarThresholds& thresholds);
  // Prints, per level file, the STARS line the rule gives; with write, rewrites the files whose
  // line is out of line with it (thresholds within the rule's tolerance stay). Returns the
  // exit code.
  static int Balance(const std::vector<std::filesystem::path>& files, const BalanceFile& balance, bool write);
};

}  // namespace KorrinMirthbay
