#pragma once
// The bot's last recorded results per player model and level (data/balance.json), and the
// levels the designer marks as breathers. Read by `levels check` and `levels balance`, written
// by `bot --record` and `levels balance --write`.
#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "app/BalanceRule.h"
#include "app/PlayerModel.h"

namespace KorrinMirthbay {

// One player model's results: its settings, the seed of the run, and a record per level.
struct ModelResults {
  PlayerModel Player;
  std::uint64_t Seed = 0;
  std::map<int, BalanceRecord> Levels;
};

class BalanceFile {
public:
  // By the model's name ("casual", "expert").
  std::map<std::string, ModelResults> Models;
  std::set<int> Breathers;

  static std::filesystem::path DefaultPath();
  // A missing file is an empty record; a file that cannot be parsed throws std::runtime_error
  // naming it (and is left as it is).
  static BalanceFile Load(const std::filesystem::path& path);
  // Writes through a temporary file and a rename, so a failed write leaves the old file.
  void Save(const std::filesystem::path& path) const;

  // The record of a model at a level, or null.
  const BalanceRecord* Find(const std::string& model, int level) const;
  void Record(const PlayerModel& player, std::uint64_t seed, int level, const BalanceRecord& record);
};

}  // namespace KorrinMirthbay
