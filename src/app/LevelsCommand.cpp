/*
 * Implements the levels command line: parse, check, render and balance. Each subcommand has a
 * function that prints its own messages and returns an exit code, and the CLI callback hands that
 * code to ExitWith. Results such as JSON and findings go to standard output, while most errors and
 * summaries go to standard error, so output can be piped. Render and balance also read the game
 * configuration, falling back to built-in values if it cannot be loaded.
 */
#include "app/LevelsCommand.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/BalanceFile.h"
#include "app/ContentDirectory.h"
#include "app/LevelBalancer.h"
#include "app/LevelPicture.h"
#include "core/BoosterKinds.h"
#include "engine/platform/BoundedFile.h"
#include "engine/platform/Log.h"
#include "engine/resources/Resources.h"
#include "level/CollectBubblesGoal.h"
#include "level/CollectCollectablesGoal.h"
#include "level/CollectRandomBubblesGoal.h"
#include "level/FileUtils.h"
#include "level/LevelChecker.h"
#include "level/LevelFormatError.h"
#include "logic/GameConfiguration.h"

namespace KorrinMirthbay {

namespace {

std::filesystem::path DataDirectory() { return FindContentDirectory(); }

// Type is added only for the three goal kinds tested here; any other goal prints just Kind and
// Amount. The ordered JSON type keeps keys in the order they are added.
nlohmann::ordered_json GoalToJson(const LevelGoal& goal) {
  nlohmann::ordered_json json = {{"Kind", goal.KindName()}, {"Amount", goal.Amount}};
  if (const auto* bubbles = GoalAs<CollectBubblesGoal>(&goal)) json["Type"] = ToInt(bubbles->Type);
  if (const auto* random = GoalAs<CollectRandomBubblesGoal>(&goal)) json["Type"] = ToInt(random->Type);
  if (const auto* collectables = GoalAs<CollectCollectablesGoal>(&goal)) {
    json["Type"] = ToInt(collectables->Type);
  }
  return json;
}

nlohmann::ordered_json LevelToJson(const LevelInfo& info) {
  nlohmann::ordered_json tiles = nlohmann::ordered_json::array();
  for (const LevelRow& row : info.Tiles) tiles.push_back(row.Tiles);
  nlohmann::ordered_json colors = nlohmann::ordered_json::array();
  for (ColorBubbleType color : info.AvailableColors) colors.push_back(ToInt(color));
  nlohmann::ordered_json goals = nlohmann::ordered_json::array();
  for (const auto& goal : info.Goals) goals.push_back(GoalToJson(*goal));
  nlohmann::ordered_json json;
  json["Number"] = info.Number;
  json["Rows"] = info.Rows;
  json["Columns"] = info.Columns;
  json["NumBubbles"] = info.NumBubbles;
  json["Star1Score"] = info.Star1Score;
  json["Star2Score"] = info.Star2Score;
  json["Star3Score"] = info.Star3Score;
  json["Tiles"] = tiles;
  json["AvailableColors"] = colors;
  json["Goals"] = goals;
  // Boosters come from the shared table, so a kind added there appears in the output without a
  // change here.
  for (const BoosterKind& kind : kBoosterKinds) json[std::string(kind.LevelKey)] = info.IsBoosterAvailable(kind.Type);
  return json;
}

int Parse(const std::string& file) {
  std::error_code ec;
  // A folder is caught before reading so the user gets a hint with an example path. The error code
  // overload keeps a missing path from throwing; it falls through to the read, which reports the
  // problem.
  if (std::filesystem::is_directory(file, ec)) {
    std::cerr << file << ": is a folder; levels parse reads one level file, for example " << file << "/1.txt\n";
    return 1;
  }
  std::string problem;
  const std::optional<std::string> text = engine::BoundedFile::Read(file, problem);
  if (!text) {
    std::cerr << file << ": " << problem << "\n";
    return 1;
  }
  try {
    std::cout << LevelToJson(FileUtils::ProcessSrcDataFromString(*text, file)).dump(2) << "\n";
    return 0;
  } catch (const LevelFormatError& error) {
    std::cerr << error.what() << "\n";
    return 1;
  }
}

// Expands the arguments to a list of files, checks each, and returns 1 if there was a single
// finding. With no arguments it takes the level files in the content directory. An empty folder
// ends the run at once, before any file is checked.
int Check(const std::vector<std::string>& files) {
  std::vector<std::filesystem::path> paths;
  for (const std::string& file : files) {
    std::error_code ec;
    // A path that does not exist is not a folder either, so it is kept as a file and left to the
    // checker.
    if (!std::filesystem::is_directory(file, ec)) {
      paths.emplace_back(file);
      continue;
    }
    // A folder stands for the level files in it.
    const auto inFolder = LevelChecker::LevelFiles(file);
    if (inFolder.empty()) {
      std::cerr << file << ": is a folder with no level files (N.txt) in it\n";
      return 1;
    }
    std::cerr << file << ": a folder, checking its " << inFolder.size() << " level file(s)\n";
    paths.insert(paths.end(), inFolder.begin(), inFolder.end());
  }
  if (files.empty()) {
    const std::filesystem::path directory = DataDirectory() / "Levels";
    paths = LevelChecker::LevelFiles(directory);
    if (paths.empty()) {
      std::cerr << directory.string() << ": no level files found\n";
      return 1;
    }
  }
  std::size_t errors = 0;
  // Stays empty when the recorded results cannot be loaded; the texts are still checked, only
  // without balance warnings.
  std::optional<BalanceFile> balance;
  try {
    balance = BalanceFile::Load(BalanceFile::DefaultPath());
  } catch (const std::exception& error) {
    std::cerr << "warning: " << error.what() << "\n";
  }
  for (const auto& path : paths) {
    for (const LevelFinding& finding : LevelChecker::CheckFile(path)) {
      std::cout << finding.ToString() << "\n";
      // Findings are counted, not files: three in one file and none in another make "3 problem(s)
      // in 2 level file(s)".
      ++errors;
    }
    // Balance warnings inform the designer; they never fail the check.
    if (balance) {
      for (const std::string& warning : LevelBalancer::CheckWarnings(path, *balance)) std::cout << warning << "\n";
    }
  }
  if (errors > 0) {
    std::cerr << errors << " problem(s) in " << paths.size() << " level file(s)\n";
    return 1;
  }
  std::cerr << paths.size() << " level file(s) checked, no problems\n";
  return 0;
}

// A level number ("12") or a level text file.
std::optional<LevelInfo> LoadLevelArgument(const std::string& argument) {
  // Digits alone mean a level number, so a file named "12" has to be given with a path, such as
  // "./12".
  const bool number = !argument.empty() && argument.find_first_not_of("0123456789") == std::string::npos;
  try {
    if (number) {
      engine::Resources::SetDataDirectory(DataDirectory());
      int levelNumber = 0;
      const auto [end, error] = std::from_chars(argument.data(), argument.data() + argument.size(), levelNumber);
      // Digits can still fail: a number too large for int is a conversion error, and "0" is below
      // the first level. Both are reported as a level that does not exist.
      if (error != std::errc() || end != argument.data() + argument.size() || levelNumber < 1) {
        std::cerr << "level " << argument << " does not exist\n";
        return std::nullopt;
      }
      std::optional<LevelInfo> info = FileUtils::LoadLevel(levelNumber);
      if (!info) std::cerr << "level " << argument << " does not exist\n";
      return info;
    }
    std::string problem;
    const std::optional<std::string> text = engine::BoundedFile::Read(argument, problem);
    if (!text) {
      std::cerr << argument << ": " << problem << "\n";
      return std::nullopt;
    }
    LevelInfo info = FileUtils::ProcessSrcDataFromString(*text, argument);
    // Parsing alone is not enough for drawing, since the scene has to be built from the result; a
    // level that fails this check ends in the handler below.
    FileUtils::ValidateForBuild(info, argument);
    return info;
  } catch (const std::exception& error) {
    std::cerr << error.what() << "\n";
    return std::nullopt;
  }
}

// A missing or broken configuration does not stop the picture; default values take over with a
// warning in the log.
GameConfiguration LoadConfiguration() {
  try {
    return GameConfiguration::LoadFromFile(GameConfiguration::DefaultPath());
  } catch (const std::exception& error) {
    engine::Log::Warning(std::string("Using the built-in configuration: ") + error.what());
    return GameConfiguration{};
  }
}

int Render(const std::string& level, const std::string& out, int width) {
  // Raised before anything is loaded, so lesser messages, including LoadConfiguration's fallback
  // warning, stay off the terminal.
  engine::Log::SetMinimumTerminalLevel(engine::LogLevel::Error);
  std::optional<LevelInfo> info = LoadLevelArgument(level);
  if (!info) return 1;
  // LoadLevelArgument sets the data directory only for a level number. A level given as a file
  // needs it set here, before the scene loads its resources.
  engine::Resources::SetDataDirectory(DataDirectory());
  const GameConfiguration config = LoadConfiguration();
  std::string problem;
  if (!LevelPicture::Write(*info, config, out, width, &problem)) {
    std::cerr << "mirthbay levels render: " << problem << "\n";
    return 1;
  }
  return 0;
}

// Unlike Check, this cannot go on without recorded results, because the new limits and stars are
// computed from them. Without write it only prints the proposed values.
int Balance(bool write) {
  BalanceFile balance;
  try {
    balance = BalanceFile::Load(BalanceFile::DefaultPath());
  } catch (const std::exception& error) {
    std::cerr << error.what() << "\n";
    return 1;
  }
  const std::filesystem::path directory = DataDirectory() / "Levels";
  std::vector<std::filesystem::path> files = LevelChecker::LevelFiles(directory);
  if (files.empty()) {
    std::cerr << directory.string() << ": no level files found\n";
    return 1;
  }
  // Starts from the built-in score so that a failed load below leaves a usable value.
  std::int32_t pointsPerBubble = GameConfiguration{}.DefaultBubbleScore;
  try {
    pointsPerBubble = GameConfiguration::LoadFromFile(GameConfiguration::DefaultPath()).DefaultBubbleScore;
  } catch (const std::exception& error) {
    std::cerr << "warning: using the built-in bubble score: " << error.what() << "\n";
  }
  return LevelBalancer::Balance(files, balance, BalanceFile::DefaultPath(), write, pointsPerBubble);
}

// CLI11 ends the run with this exit code and prints nothing more.
void ExitWith(int code) {
  // Throwing is how a callback passes its code to CLI11; a zero returns normally and lets parsing
  // finish.
  if (code != 0) throw CLI::RuntimeError(code);
}

}  // namespace

void AddLevelsCommand(CLI::App& app) {
  CLI::App* levels = app.add_subcommand("levels", "Inspect, validate, draw and balance level texts");
  // Exactly one subcommand must be named; "levels" alone is a usage error.
  levels->require_subcommand(1);

  CLI::App* parse = levels->add_subcommand("parse", "Print a level text's parsed description as JSON");
  // The option writes into this string during parsing, after AddLevelsCommand has returned. The
  // callback's copy of the shared pointer keeps it alive until then, and the other subcommands
  // hold their values the same way.
  auto parseFile = std::make_shared<std::string>();
  parse->add_option("FILE", *parseFile, "Level text file")->required();
  parse->callback([parseFile] { ExitWith(Parse(*parseFile)); });

  CLI::App* check = levels->add_subcommand("check", "Validate level texts (default: every file of data/Levels)");
  auto checkFiles = std::make_shared<std::vector<std::string>>();
  // Not required: an empty list makes Check use the default folder.
  check->add_option("FILES", *checkFiles, "Level text files, or folders of them");
  check->callback([checkFiles] { ExitWith(Check(*checkFiles)); });

  CLI::App* render = levels->add_subcommand("render", "Draw a level's whole board, unscrolled, to a PNG");
  auto renderLevel = std::make_shared<std::string>();
  auto renderOut = std::make_shared<std::string>();
  auto renderWidth = std::make_shared<int>(LevelPicture::DefaultWidth);
  render->add_option("LEVEL", *renderLevel, "Level number or level text file")->required();
  render->add_option("--out", *renderOut, "PNG file to write")->required();
  // The range is checked at parsing, so a width of 50 is refused before any level is loaded.
  // LevelPicture::Write applies the same limits for callers that do not come through here.
  render->add_option("--width", *renderWidth, "Picture width in pixels")
      ->default_val(LevelPicture::DefaultWidth)
      ->check(CLI::Range(LevelPicture::MinWidth, LevelPicture::MaxWidth));
  render->callback([renderLevel, renderOut, renderWidth] { ExitWith(Render(*renderLevel, *renderOut, *renderWidth)); });

  CLI::App* balance =
      levels->add_subcommand("balance", "Set the LIMIT and STARS lines from the casual and expert bot results");
  // Off unless the flag is given, so a plain "levels balance" changes no files.
  auto balanceWrite = std::make_shared<bool>(false);
  balance->add_flag("--write", *balanceWrite, "Rewrite the level files instead of printing");
  balance->callback([balanceWrite] { ExitWith(Balance(*balanceWrite)); });
}

}  // namespace KorrinMirthbay
