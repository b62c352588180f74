#include "app/BalanceFile.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include "app/BotStatistics.h"
#include "app/ContentDirectory.h"
#include "engine/BoundedFile.h"

namespace KorrinMirthbay {

std::filesystem::path BalanceFile::DefaultPath() {
  return std::filesystem::path(FindContentDirectory()) / "balance.json";
}

BalanceFile BalanceFile::Load(const std::filesystem::path& path) {
  BalanceFile file;
  std::string problem;
  const std::optional<std::string> text = engine::BoundedFile::Read(path, problem);
  if (!text) return file;
  try {
    nlohmann::json json = nlohmann::json::parse(*text);
    for (int level : json.value("breathers", std::vector<int>{})) file.Breathers.insert(level);
    const nlohmann::json levels = json.value("levels", nlohmann::json::object());
    for (const auto& [key, value] : levels.items()) {
      BalanceRecord record;
      record.Runs = value.at("runs").get<int>();
      record.WinRate = value.at("winRate").get<double>();
      record.MeanStars = value.value("meanStars", 0.0);
      record.WinningScore = value.at("winningScore").get<std::array<std::int32_t, 3>>();
      record.FewestWinningShots = value.at("fewestWinningShots").get<std::int32_t>();
      record.TextHash = value.value("text", std::string());
      file.Levels[std::stoi(key)] = record;
    }
  } catch (const std::exception& error) {
    throw std::runtime_error(path.string() + ": not a readable balance record: " + error.what());
  }
  return file;
}

void BalanceFile::Save(const std::filesystem::path& path) const {
  nlohmann::ordered_json json;
  json["rule"] =
      "one star at the lowest winning score less a fifth, two at the median winning score, three at "
      "the 80th percentile, each rounded down to 10";
  json["breathers"] = std::vector<int>(Breathers.begin(), Breathers.end());
  nlohmann::ordered_json levels = nlohmann::ordered_json::object();
  for (const auto& [level, r] : Levels) {
    levels[std::to_string(level)] = {{"runs", r.Runs},
                                     {"winRate", r.WinRate},
                                     {"meanStars", r.MeanStars},
                                     {"winningScore", r.WinningScore},
                                     {"fewestWinningShots", r.FewestWinningShots},
                                     {"text", r.TextHash}};
  }
  json["levels"] = levels;
  std::filesystem::path temporary = path;
  temporary += ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << json.dump(2) << "\n";
    out.flush();
    if (!out) throw std::runtime_error(temporary.string() + ": cannot be written");
  }
  std::error_code error;
  std::filesystem::rename(temporary, path, error);
  if (error) {
    std::filesystem::remove(temporary, error);
    throw std::runtime_error(path.string() + ": cannot be replaced");
  }
}

void BalanceFile::Record(const BotStatistics& s, const std::string& textHash) {
  BalanceRecord record;
  record.Runs = s.Runs;
  record.WinRate = std::round(s.WinRate * 10000.0) / 10000.0;
  record.MeanStars = std::round(s.MeanStars * 1000.0) / 1000.0;
  if (!s.WinningScores.empty()) {
    record.WinningScore = {*std::min_element(s.WinningScores.begin(), s.WinningScores.end()),
                           BotStatistics::Percentile(s.WinningScores, 50),
                           BotStatistics::Percentile(s.WinningScores, 80)};
    record.FewestWinningShots = *std::min_element(s.WinningShots.begin(), s.WinningShots.end());
  }
  record.TextHash = textHash;
  Levels[s.Level] = record;
}

}  // namespace KorrinMirthbay
