#include "app/BalanceFile.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include "app/ContentDirectory.h"
#include "engine/BoundedFile.h"

namespace KorrinMirthbay {

namespace {

// The wins as one line of "shots:score" pairs, so the file stays short and diffs stay readable.
std::string WinsText(const std::vector<BalanceWin>& wins) {
  std::string text;
  for (const BalanceWin& win : wins) {
    if (!text.empty()) text += ' ';
    text += std::to_string(win.Shots) + ":" + std::to_string(win.Score);
  }
  return text;
}

std::vector<BalanceWin> ParseWins(const std::string& text) {
  std::vector<BalanceWin> wins;
  std::istringstream in(text);
  std::string pair;
  while (in >> pair) {
    const std::size_t colon = pair.find(':');
    if (colon == std::string::npos) throw std::runtime_error("a win is not shots:score: " + pair);
    wins.push_back({std::stoi(pair.substr(0, colon)), std::stoi(pair.substr(colon + 1))});
  }
  return wins;
}

BalanceRecord ReadRecord(const nlohmann::json& value) {
  BalanceRecord record;
  record.Runs = value.at("runs").get<int>();
  record.Limit = value.at("limit").get<int>();
  record.MeasuredSupply = value.value("measuredSupply", record.Limit);
  record.WinRate = value.at("winRate").get<double>();
  record.MeanStars = value.value("meanStars", 0.0);
  record.WinningScore = value.at("winningScore").get<std::array<std::int32_t, 3>>();
  record.FewestWinningShots = value.at("fewestWinningShots").get<std::int32_t>();
  record.TextHash = value.value("text", std::string());
  record.Wins = ParseWins(value.value("wins", std::string()));
  if (record.Runs < 1 || record.MeasuredSupply < record.Limit ||
      record.Wins.size() > static_cast<std::size_t>(record.Runs)) {
    throw std::runtime_error("runs, limit, supply and wins do not agree");
  }
  return record;
}

}  // namespace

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
    const nlohmann::json models = json.value("models", nlohmann::json::object());
    for (const auto& [name, model] : models.items()) {
      ModelResults results;
      results.Player = PlayerModel::FromJson(model.at("player"));
      results.Seed = model.at("seed").get<std::uint64_t>();
      for (const auto& [key, value] : model.at("levels").items()) {
        try {
          results.Levels[std::stoi(key)] = ReadRecord(value);
        } catch (const std::exception& error) {
          std::string what = name;
          what.append(" level ").append(key).append(": ").append(error.what());
          throw std::runtime_error(what);
        }
      }
      file.Models[name] = std::move(results);
    }
  } catch (const std::exception& error) {
    throw std::runtime_error(path.string() + ": not a readable balance record: " + error.what());
  }
  return file;
}

void BalanceFile::Save(const std::filesystem::path& path) const {
  nlohmann::ordered_json json;
  json["rule"] =
      "supply: the fewest bubbles with which the casual model meets its aim and the expert wins 60 %; "
      "one star at the lowest winning score less a fifth, two at the casual median winning score, three at "
      "the expert's 80th percentile, each rounded down to 10 and kept apart";
  json["breathers"] = std::vector<int>(Breathers.begin(), Breathers.end());
  nlohmann::ordered_json models = nlohmann::ordered_json::object();
  for (const auto& [name, results] : Models) {
    nlohmann::ordered_json levels = nlohmann::ordered_json::object();
    for (const auto& [level, r] : results.Levels) {
      levels[std::to_string(level)] = {{"runs", r.Runs},
                                       {"limit", r.Limit},
                                       {"measuredSupply", r.MeasuredSupply},
                                       {"winRate", r.WinRate},
                                       {"meanStars", r.MeanStars},
                                       {"winningScore", r.WinningScore},
                                       {"fewestWinningShots", r.FewestWinningShots},
                                       {"text", r.TextHash},
                                       {"wins", WinsText(r.Wins)}};
    }
    models[name] = {{"player", results.Player.ToJson()}, {"seed", results.Seed}, {"levels", levels}};
  }
  json["models"] = models;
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

const BalanceRecord* BalanceFile::Find(const std::string& model, int level) const {
  auto results = Models.find(model);
  if (results == Models.end()) return nullptr;
  auto record = results->second.Levels.find(level);
  return record == results->second.Levels.end() ? nullptr : &record->second;
}

void BalanceFile::Record(const PlayerModel& player, std::uint64_t seed, int level, const BalanceRecord& record) {
  ModelResults& results = Models[player.Name];
  results.Player = player;
  results.Seed = seed;
  results.Levels[level] = record;
}

}  // namespace KorrinMirthbay
