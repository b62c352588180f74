#pragma once
// The bot's last recorded results per level (data/balance.json), and the levels the designer
// marks as breathers. Read by `levels check` and `levels balance`, written by `bot --record`.
#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "app/BalanceRule.h"

namespace KorrinMirthbay {

class BotStatistics;

class BalanceFile {
public:
  std::map<int, BalanceRecord> Levels;
  std::set<int> Breathers;

  static std::filesystem::path DefaultPath();
  // A missing file is an empty record; a file that cannot be parsed throws std::runtime_error
  // naming it (and is left as it is).
  static BalanceFile Load(const std::filesystem::path& path);
  // Writes through a temporary file and a rename, so a failed write leaves the old file.
  void Save(const std::filesystem::path& path) const;

  void Record(const BotStatistics& statistics, const std::string& textHash);
};

}  // namespace KorrinMirthbay
