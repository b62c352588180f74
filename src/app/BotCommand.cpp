#include "app/BotCommand.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/AppOptions.h"
#include "app/BalanceFile.h"
#include "app/BalanceRule.h"
#include "app/BotRunner.h"
#include "app/BotStatistics.h"
#include "app/ContentDirectory.h"
#include "app/CurvePlot.h"
#include "app/ProgressBar.h"
#include "content/GameArt.h"
#include "engine/BoundedFile.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "level/FileUtils.h"
#include "level/LevelChecker.h"
#include "logic/GameConfiguration.h"

namespace KorrinMirthbay {

namespace {

struct BotOptions {
  std::vector<int> Levels;
  bool All = false;
  int Runs = 50;
  std::uint64_t Seed = 1;
  int Jobs = 0;
  bool Json = false;
  std::string Plot;
  bool Record = false;
};

struct LoadedLevel {
  int Number = 0;
  LevelInfo Info;
  std::string Hash;
};

std::string ReadText(const std::filesystem::path& path) {
  std::string problem;
  return engine::BoundedFile::Read(path, problem).value_or("");
}

// Every level asked for, parsed and checked; false (with the reason on stderr) when one
// cannot be played.
bool LoadLevels(const BotOptions& options, std::vector<LoadedLevel>& levels) {
  const std::filesystem::path directory = std::filesystem::path(FindContentDirectory()) / "Levels";
  std::vector<int> numbers = options.Levels;
  if (options.All) {
    for (const auto& file : LevelChecker::LevelFiles(directory)) {
      try {
        numbers.push_back(std::stoi(file.stem().string()));
      } catch (const std::exception&) {
      }
    }
  }
  if (numbers.empty()) {
    std::cerr << "mirthbay bot: no levels to play (give --level N or --all)\n";
    return false;
  }
  for (int number : numbers) {
    try {
      std::optional<LevelInfo> info = FileUtils::LoadLevel(number);
      if (!info) {
        std::cerr << "mirthbay bot: level " << number << " does not exist\n";
        return false;
      }
      levels.push_back(
          {number, std::move(*info), BalanceRule::HashText(ReadText(directory / (std::to_string(number) + ".txt")))});
    } catch (const std::exception& error) {
      std::cerr << "mirthbay bot: level " << number << " cannot be played: " << error.what() << "\n";
      return false;
    }
  }
  return true;
}

GameConfiguration LoadConfiguration() {
  try {
    return GameConfiguration::LoadFromFile(GameConfiguration::DefaultPath());
  } catch (const std::exception& error) {
    engine::Log::Warning(std::string("Using the built-in configuration: ") + error.what());
    return GameConfiguration{};
  }
}

std::string Triple(const std::vector<std::int32_t>& v) {
  return std::to_string(v[0]) + "/" + std::to_string(v[1]) + "/" + std::to_string(v[2]);
}

void PrintTable(const std::vector<BotStatistics>& all, const std::set<int>& breathers) {
  std::printf("%5s %5s %6s %6s  %-15s  %-17s  %-11s %7s\n", "level", "runs", "win%", "stars", "0/1/2/3 stars",
              "score p10/50/90", "shots p10/50/90", "landing");
  for (const BotStatistics& s : all) {
    std::string stars = std::to_string(s.Stars[0]) + "/" + std::to_string(s.Stars[1]) + "/" +
                        std::to_string(s.Stars[2]) + "/" + std::to_string(s.Stars[3]);
    std::printf("%5d %5d %6.1f %6.2f  %-15s  %-17s  %-15s %6.1f%%%s%s\n", s.Level, s.Runs, s.WinRate * 100.0,
                s.MeanStars, stars.c_str(), Triple(s.Score).c_str(), Triple(s.ShotsUsed).c_str(),
                s.PredictedLanding * 100.0, breathers.count(s.Level) ? "  breather" : "",
                s.Stalled ? "  (stalled runs)" : "");
  }
}

int RunBot(const BotOptions& options) {
  engine::Resources::SetDataDirectory(FindContentDirectory());
  // The attempts draw nothing: only a plot needs the art's pixels.
  content::GameArt::SetPixelsKept(!options.Plot.empty());
  engine::Log::SetMinimumTerminalLevel(engine::LogLevel::Error);
  if (options.Runs < 1) {
    std::cerr << "mirthbay bot: --runs must be at least 1\n";
    return 2;
  }
  std::vector<LoadedLevel> levels;
  if (!LoadLevels(options, levels)) return 1;
  BalanceFile balance;
  try {
    balance = BalanceFile::Load(BalanceFile::DefaultPath());
  } catch (const std::exception& error) {
    // The breathers are only marks on the plot; a broken record must not stop the bot, and
    // --record refuses to overwrite it below.
    std::cerr << "mirthbay bot: " << error.what() << "\n";
    if (options.Record) return 1;
  }
  static const GameConfiguration config = LoadConfiguration();
  std::vector<BotTask> tasks;
  for (const LoadedLevel& level : levels) {
    for (int run = 0; run < options.Runs; ++run)
      tasks.push_back({&level.Info, BotRunner::AttemptSeed(options.Seed, level.Number, run)});
  }
  const int jobs =
      options.Jobs > 0 ? options.Jobs : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  std::vector<BotRunResult> results;
  try {
    ProgressBar bar("bot", tasks.size());
    results = BotRunner::Run(tasks, jobs, config, [&bar](std::size_t done) { bar.Advance(done); });
  } catch (const std::exception& error) {
    std::cerr << "mirthbay bot: " << error.what() << "\n";
    return 1;
  }
  std::vector<BotStatistics> statistics;
  for (std::size_t i = 0; i < levels.size(); ++i) {
    auto first = results.begin() + static_cast<std::ptrdiff_t>(i * static_cast<std::size_t>(options.Runs));
    statistics.emplace_back(levels[i].Number, std::vector<BotRunResult>(first, first + options.Runs));
  }
  if (options.Json) {
    nlohmann::ordered_json out;
    out["levels"] = nlohmann::ordered_json::array();
    for (const BotStatistics& s : statistics) out["levels"].push_back(s.ToJson());
    std::cout << out.dump() << "\n";
  } else {
    PrintTable(statistics, balance.Breathers);
  }
  int code = 0;
  if (!options.Plot.empty()) {
    std::string problem;
    if (!CurvePlot::Write(statistics, balance.Breathers, options.Plot, &problem)) {
      std::cerr << "mirthbay bot: the plot could not be written: " << problem << "\n";
      code = 1;
    }
  }
  if (options.Record) {
    for (std::size_t i = 0; i < levels.size(); ++i) balance.Record(statistics[i], levels[i].Hash);
    try {
      balance.Save(BalanceFile::DefaultPath());
      std::cerr << "recorded " << levels.size() << " level(s) in " << BalanceFile::DefaultPath().string() << "\n";
    } catch (const std::exception& error) {
      std::cerr << "mirthbay bot: " << error.what() << "\n";
      code = 1;
    }
  }
  return code;
}

}  // namespace

void AddBotCommand(CLI::App& app) {
  auto options = std::make_shared<BotOptions>();
  CLI::App* bot = app.add_subcommand("bot", "Let a computer player play levels headless and report how they play");
  auto* level = CheckLevelNumber(bot->add_option("--level", options->Levels, "Level number (may be repeated)"));
  auto* all = bot->add_flag("--all", options->All, "Every level in data/Levels");
  level->excludes(all);
  bot->add_option("--runs", options->Runs, "Attempts per level")->default_val(50)->check(CLI::PositiveNumber);
  AddSeedOption(*bot, options->Seed, "Seed of the whole run (default 1); the same seed gives the same figures");
  bot->add_option("--jobs", options->Jobs, "Worker processes (default: every core)")->check(CLI::NonNegativeNumber);
  bot->add_flag("--json", options->Json, "Print one JSON object instead of the table");
  bot->add_option("--plot", options->Plot, "Draw win rate and mean stars per level into this PNG");
  bot->add_flag("--record", options->Record, "Keep the results in data/balance.json for levels check and balance");
  bot->callback([options, level, all] {
    if (level->count() == 0 && all->count() == 0) throw CLI::RequiredError("--level or --all");
    int code = RunBot(*options);
    if (code != 0) throw CLI::RuntimeError(code);
  });
}

}  // namespace KorrinMirthbay
