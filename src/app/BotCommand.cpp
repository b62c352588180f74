/*
 * Registers the bot subcommand and carries it out. The parser fills a BotOptions; RunBot turns it
 * into a player model and a list of checked levels, plays each level Runs times through BotRunner,
 * and projects the results from the supply they were played with to the level's own. The figures
 * go to stdout as a table or JSON and can also be plotted or recorded in the balance file, while
 * complaints go to stderr. Results are matched to levels by position alone, so tasks and results
 * must keep the same order.
 */
#include "app/BotCommand.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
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
#include "app/NumberText.h"
#include "app/PlayerModel.h"
#include "app/ProgressBar.h"
#include "app/SupplyProjection.h"
#include "content/GameArt.h"
#include "engine/platform/BoundedFile.h"
#include "engine/platform/Log.h"
#include "engine/resources/Resources.h"
#include "level/FileUtils.h"
#include "level/LevelChecker.h"
#include "logic/GameConfiguration.h"
#include "logic/ScoreText.h"

namespace KorrinMirthbay {

namespace {

// Values as the command line gave them. The three optional settings stay empty unless given, which
// lets an explicit 0 override a profile while an absent option leaves the profile's value alone.
struct BotOptions {
  std::vector<int> Levels;
  bool All = false;
  int Runs = 50;
  std::uint64_t Seed = 1;
  int Jobs = 0;
  bool Json = false;
  std::string Plot;
  bool Record = false;
  std::string Player = "expert";
  std::optional<double> AimSpread;
  std::optional<double> BounceSpread;
  std::optional<double> ChoiceNoise;
  bool NoSwap = false;
  int SupplyExtra = 0;
};

// The named profile with the settings given on the command line laid over it; named "custom"
// unless the result is a profile's own settings.
std::optional<PlayerModel> ModelOf(const BotOptions& options) {
  std::optional<PlayerModel> model = PlayerModel::Named(options.Player);
  if (!model) return std::nullopt;
  if (options.AimSpread) model->AimSpread = *options.AimSpread;
  if (options.BounceSpread) model->BounceSpread = *options.BounceSpread;
  if (options.ChoiceNoise) model->ChoiceNoise = *options.ChoiceNoise;
  if (options.NoSwap) model->Swap = false;
  // The name must be worked out last, from the final settings: RunBot relies on it to refuse
  // --record for a model that is no longer a named profile.
  model->Name = model->ProfileName();
  return model;
}

// A level with the hash of its text file. The hash goes into the balance record, tying the
// recorded figures to the text they were measured on.
struct LoadedLevel {
  int Number = 0;
  LevelInfo Info;
  std::string Hash;
};

// Gives an empty string when the file cannot be read; the reason is dropped, so a caller cannot
// tell that case from an empty file.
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
        // Files whose names do not start with a number make stoi throw and are passed over, so
        // they do not stop the run.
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
      // A missing level comes back empty and a malformed one throws. Either ends the whole load,
      // so no attempts are played on part of the request.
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

// An unreadable configuration is not fatal: the bot then plays with the values a default
// GameConfiguration holds.
GameConfiguration LoadConfiguration() {
  try {
    return GameConfiguration::LoadFromFile(GameConfiguration::DefaultPath());
  } catch (const std::exception& error) {
    engine::Log::Warning(std::string("Using the built-in configuration: ") + error.what());
    return GameConfiguration{};
  }
}

// Expects at least three values, the 10th, 50th and 90th percentiles in the order of the table
// heading; shorter vectors would be read out of bounds.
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

std::string SeriesLabel(const PlayerModel& model, int runs, std::uint64_t seed) {
  return model.Name + " (" + model.Describe() + "), " + std::to_string(runs) + " runs, seed " + std::to_string(seed);
}

// This run's curve, and the other named model's recorded one beside it when there is one.
std::vector<PlotSeries> PlotSeriesFor(const PlayerModel& model, const BotOptions& options,
                                      const std::vector<BotStatistics>& statistics, const BalanceFile& balance) {
  std::vector<PlotSeries> series(1);
  series[0].Label = SeriesLabel(model, options.Runs, options.Seed);
  for (const BotStatistics& s : statistics) {
    // Dividing the mean stars by the win rate turns a mean over all attempts into one over the won
    // attempts: 1.2 stars at a win rate of 0.6 plot as 2.0. Without a win the quotient is
    // undefined, so 0 is drawn.
    series[0].Points.push_back({s.Level, s.Runs, s.WinRate, s.WinRate > 0.0 ? s.MeanStars / s.WinRate : 0.0});
  }
  for (const std::string& name : PlayerModel::Names()) {
    auto other = balance.Models.find(name);
    // The model being run is skipped because its fresh curve is already series 0.
    if (name == model.Name || other == balance.Models.end()) continue;
    PlotSeries recorded;
    int runs = 0;
    for (const BotStatistics& s : statistics) {
      auto record = other->second.Levels.find(s.Level);
      if (record == other->second.Levels.end()) continue;
      const BalanceRecord& r = record->second;
      runs = r.Runs;
      recorded.Points.push_back({s.Level, r.Runs, r.WinRate, r.WinRate > 0.0 ? r.MeanStars / r.WinRate : 0.0});
    }
    // A model recorded only on other levels has nothing to compare, so the search moves on to the
    // next name; the first one with a level in common ends it.
    if (recorded.Points.empty()) continue;
    recorded.Label = SeriesLabel(other->second.Player, runs, other->second.Seed) + ", recorded";
    series.push_back(std::move(recorded));
    break;
  }
  return series;
}

// Returns the process exit code: 2 for options that make no sense, 1 when loading, playing,
// plotting or recording fails, 0 otherwise.
int RunBot(const BotOptions& options) {
  engine::Resources::SetDataDirectory(FindContentDirectory());
  // The attempts draw nothing: only a plot needs the art's pixels.
  content::GameArt::SetPixelsKept(!options.Plot.empty());
  ScoreText::SetDigitsRendered(!options.Plot.empty());
  engine::Log::SetMinimumTerminalLevel(engine::LogLevel::Error);
  if (options.Runs < 1) {
    std::cerr << "mirthbay bot: --runs must be at least 1\n";
    return 2;
  }
  const std::optional<PlayerModel> model = ModelOf(options);
  if (!model) {
    std::cerr << "mirthbay bot: no player model called \"" << options.Player << "\" (casual or expert)\n";
    return 2;
  }
  // Checked before any attempt is played, so a long run is not wasted on results that could not be
  // kept.
  if (options.Record && model->Name == "custom") {
    std::cerr << "mirthbay bot: --record keeps only a named player model's results (" << model->Describe()
              << " is none)\n";
    return 2;
  }
  std::vector<LoadedLevel> levels;
  if (!LoadLevels(options, levels)) return 1;
  // With bubbles to spare the bot measures how many a win needs; the figures are still given
  // for each level's own supply.
  std::vector<LevelInfo> measured;
  measured.reserve(levels.size());
  for (const LoadedLevel& level : levels) {
    measured.push_back(level.Info);
    // Only the copy gets the extra bubbles. A level with a limit of 30 and --supply-extra 20 is
    // played with 50, while levels[i].Info still says 30 for the projection below.
    measured.back().NumBubbles += options.SupplyExtra;
  }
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
  // Tasks point into measured, so that vector must neither grow nor be destroyed until
  // BotRunner::Run has returned.
  std::vector<BotTask> tasks;
  for (std::size_t i = 0; i < levels.size(); ++i) {
    // All runs of one level lie side by side, which the result index further down depends on. The
    // seed uses the level's number and not its position, so a level plays the same attempts
    // whichever other levels are asked for.
    for (int run = 0; run < options.Runs; ++run)
      tasks.push_back({&measured[i], BotRunner::AttemptSeed(options.Seed, levels[i].Number, run)});
  }
  // hardware_concurrency may return 0 when the number of cores is unknown; the lower bound of 1
  // covers that.
  const int jobs =
      options.Jobs > 0 ? options.Jobs : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  std::vector<BotRunResult> results;
  try {
    // The bar lives only inside this block, so it is gone before the table or the JSON is printed.
    ProgressBar bar("bot", tasks.size());
    results = BotRunner::Run(tasks, jobs, config, *model, [&bar](std::size_t done) { bar.Advance(done); });
  } catch (const std::exception& error) {
    std::cerr << "mirthbay bot: " << error.what() << "\n";
    return 1;
  }
  std::vector<BotStatistics> statistics;
  std::vector<BalanceRecord> records;
  for (std::size_t i = 0; i < levels.size(); ++i) {
    const LevelInfo& level = levels[i].Info;
    BalanceRecord record;
    record.Runs = options.Runs;
    // Limit is the level's own supply and MeasuredSupply the one actually played with; the
    // projections need both to judge what a win would have been worth without the spare bubbles.
    record.Limit = level.NumBubbles;
    record.MeasuredSupply = measured[i].NumBubbles;
    record.TextHash = levels[i].Hash;
    std::vector<BotRunResult> atLimit;
    for (int run = 0; run < options.Runs; ++run) {
      // Undoes the task order: with 50 runs per level, run 7 of the third level (i = 2) is result
      // 107.
      const BotRunResult& r = results[i * static_cast<std::size_t>(options.Runs) + static_cast<std::size_t>(run)];
      // Wins are kept as measured, including those that took more shots than Limit allows. Only
      // the projected copy in atLimit feeds the printed statistics.
      if (r.Won) record.Wins.push_back({r.Shots, r.Score});
      atLimit.push_back(
          SupplyProjection::AtSupply(r, record.MeasuredSupply, record.Limit, config.DefaultBubbleScore, level));
    }
    records.push_back(BalanceRule::AtLimit(record, record.Limit, {level.Star1Score, level.Star2Score, level.Star3Score},
                                           config.DefaultBubbleScore));
    statistics.emplace_back(levels[i].Number, atLimit);
  }
  // The JSON is a single line on stdout; errors and the note about recording go to stderr, so the
  // output can be piped straight into a parser.
  if (options.Json) {
    nlohmann::ordered_json out;
    out["player"] = model->ToJson();
    out["seed"] = options.Seed;
    out["runs"] = options.Runs;
    out["supplyExtra"] = options.SupplyExtra;
    out["levels"] = nlohmann::ordered_json::array();
    for (const BotStatistics& s : statistics) out["levels"].push_back(s.ToJson());
    std::cout << out.dump() << "\n";
  } else {
    // The temporary string built for the spare bubbles lives until the printf call is complete, so
    // its c_str() stays valid while it is printed.
    std::printf("player %s (%s), %d runs per level, seed %llu%s\n", model->Name.c_str(), model->Describe().c_str(),
                options.Runs, static_cast<unsigned long long>(options.Seed),
                options.SupplyExtra > 0
                    ? (", measured with " + std::to_string(options.SupplyExtra) + " bubbles to spare").c_str()
                    : "");
    PrintTable(statistics, balance.Breathers);
  }
  // A failed plot only sets the exit code. Recording still goes ahead, so the measured results are
  // not lost with the picture.
  int code = 0;
  if (!options.Plot.empty()) {
    std::string problem;
    if (!CurvePlot::Write(PlotSeriesFor(*model, options, statistics, balance), balance.Breathers, options.Plot,
                          &problem)) {
      std::cerr << "mirthbay bot: the plot could not be written: " << problem << "\n";
      code = 1;
    }
  }
  if (options.Record) {
    try {
      // Read again: another run may have recorded other levels or the other model meanwhile.
      balance = BalanceFile::Load(BalanceFile::DefaultPath());
      // Every level is entered in memory first and the file is saved once at the end, so an
      // exception on the way leaves the save undone.
      for (std::size_t i = 0; i < levels.size(); ++i)
        balance.Record(*model, options.Seed, levels[i].Number, records[i]);
      balance.Save(BalanceFile::DefaultPath());
      std::cerr << "recorded " << levels.size() << " level(s) in " << BalanceFile::DefaultPath().string() << "\n";
    } catch (const std::exception& error) {
      std::cerr << "mirthbay bot: " << error.what() << "\n";
      code = 1;
    }
  }
  return code;
}

// A number in [low, high]; unlike CLI::Range it refuses "nan" and "inf".
CLI::Validator FiniteBetween(double low, double high) {
  char bounds[64];
  std::snprintf(bounds, sizeof bounds, "[%g, %g]", low, high);
  const std::string range = bounds;
  // The bounds are captured by value because CLI11 keeps the validator and calls it long after
  // this function has returned.
  return CLI::Validator(
      [low, high, range](std::string& text) -> std::string {
        const std::optional<float> value = ParseFiniteFloat(text);
        // In CLI11 a non-empty string from a validator is the error message, and an empty one
        // means the text is accepted.
        if (!value || *value < low || *value > high) return "must be a number in " + range;
        return {};
      },
      "FLOAT in " + range);
}

}  // namespace

void AddBotCommand(CLI::App& app) {
  // The parser writes into these fields only after this function has returned. The callback's copy
  // of the shared pointer keeps them alive until then, which a local object would not survive.
  auto options = std::make_shared<BotOptions>();
  CLI::App* bot = app.add_subcommand("bot", "Let a computer player play levels headless and report how they play");
  auto* level = CheckLevelNumber(bot->add_option("--level", options->Levels, "Level number (may be repeated)"));
  auto* all = bot->add_flag("--all", options->All, "Every level in data/Levels");
  // Excluding each other means the explicit numbers and the directory listing never mix, so --all
  // cannot add a level that --level already named.
  level->excludes(all);
  bot->add_option("--runs", options->Runs, "Attempts per level")->default_val(50)->check(CLI::PositiveNumber);
  AddSeedOption(*bot, options->Seed, "Seed of the whole run (default 1); the same seed gives the same figures");
  bot->add_option("--jobs", options->Jobs, "Worker processes (default: every core)")->check(CLI::NonNegativeNumber);
  bot->add_flag("--json", options->Json, "Print one JSON object instead of the table");
  bot->add_option("--plot", options->Plot, "Draw win rate and mean stars per level into this PNG");
  bot->add_flag("--record", options->Record,
                "Keep the results in data/balance.json, under the player model's name, for levels check and balance");
  bot->add_option("--player", options->Player,
                  "Player model: expert (aim 0.6 deg, no bounce spread, choice noise 2, swaps) or casual (aim 2 deg, "
                  "+1.5 deg per wall bounce, choice noise 2, no swap); the options below change it")
      ->default_val("expert")
      ->check(CLI::IsMember(PlayerModel::Names()));
  bot->add_option("--aim-spread", options->AimSpread, "Standard deviation of the aim error, in degrees")
      ->check(FiniteBetween(0.0, 30.0));
  bot->add_option("--bounce-spread", options->BounceSpread, "Degrees added to the aim spread per wall bounce")
      ->check(FiniteBetween(0.0, 30.0));
  bot->add_option("--choice-noise", options->ChoiceNoise,
                  "Spread of the noise on each shot's value, in popped bubbles (0: always the best shot)")
      ->check(FiniteBetween(0.0, 100.0));
  bot->add_flag("--no-swap", options->NoSwap, "Never swap the held and the next bubble");
  bot->add_option("--supply-extra", options->SupplyExtra,
                  "Play with this many bubbles more than each level's LIMIT, to measure what a win needs "
                  "(figures are still given for the level's own supply)")
      ->default_val(0)
      ->check(CLI::Range(0, 200));
  // Runs once parsing has succeeded. The captured option pointers belong to the CLI app, so they
  // stay valid as long as it does.
  bot->callback([options, level, all] {
    // Excludes forbids giving both options but not leaving out both, so that case is refused here.
    if (level->count() == 0 && all->count() == 0) throw CLI::RequiredError("--level or --all");
    int code = RunBot(*options);
    // The exception carries the exit code out through CLI11's parse call, since a callback has no
    // return value.
    if (code != 0) throw CLI::RuntimeError(code);
  });
}

}  // namespace KorrinMirthbay
