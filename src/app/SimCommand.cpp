#include "app/SimCommand.h"

#include <CLI/CLI.hpp>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/ContentDirectory.h"
#include "app/NumberText.h"
#include "content/GameArt.h"
#include "content/HeadlessPlayer.h"
#include "content/MetaScenes.h"
#include "content/PlayScene.h"
#include "content/PopupTemplates.h"
#include "core/ListShuffle.h"
#include "core/ProgressKeys.h"
#include "economy/CoinsSystem.h"
#include "engine/platform/BoundedFile.h"
#include "engine/platform/Log.h"
#include "engine/platform/PrintableText.h"
#include "engine/platform/Random.h"
#include "engine/render/RenderSystem.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/StandardSystems.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/Prefs.h"
#include "engine/store/SqliteStore.h"
#include "engine/time/Clock.h"
#include "level/FileUtils.h"
#include "level/LevelFormatError.h"
#include "logic/ConfigurationError.h"
#include "logic/GameConfiguration.h"
#include "logic/ScoreText.h"
#include "play/GameScreen.h"

namespace KorrinMirthbay {

namespace {

struct SimOptions {
  int Level = 0;
  std::string LevelFile;
  std::uint64_t Seed = 1;
  std::int64_t ClockOffset = 0;
  std::string Shots;
  std::string Screenshot;
  std::string DataDir;
};

// The buttons the shot list can press on the open popup.
const std::map<std::string, std::string>& PopupEntries() {
  static const std::map<std::string, std::string> entries = {
      {"continue", "BuyButton"}, {"quit", "QuitButton"}, {"replay", "ReplayButton"}, {"close", "CloseButton"}};
  return entries;
}

bool IsPopupEntry(const std::string& entry) { return PopupEntries().count(entry) != 0; }

// A level file named by a number ("12.txt") plays as that level; any other name as level 1.
int LevelNumberOfFile(const std::string& path) {
  const std::string stem = std::filesystem::path(path).stem().string();
  if (stem.empty() || stem.size() > 9 || stem.find_first_not_of("0123456789") != std::string::npos) return 1;
  const int number = std::stoi(stem);
  return number > 0 ? number : 1;
}

// "90,80,swap,100" -> entries; empty pieces are skipped.
std::vector<std::string> SplitShots(const std::string& list) {
  std::vector<std::string> entries;
  std::stringstream in(list);
  std::string item;
  while (std::getline(in, item, ',')) {
    item.erase(0, item.find_first_not_of(" \t"));
    item.erase(item.find_last_not_of(" \t") + 1);
    if (!item.empty()) entries.push_back(item);
  }
  return entries;
}

int PlayLevel(const SimOptions& options, const LevelInfo& level, const GameConfiguration& config);

std::optional<LevelInfo> ReadLevelFile(const std::string& path) {
  std::string problem;
  const std::optional<std::string> text = engine::BoundedFile::Read(path, problem);
  if (!text) {
    std::cerr << "mirthbay sim: cannot read level file " << path << ": it " << problem << "\n";
    return std::nullopt;
  }
  try {
    return FileUtils::ReadLevelText(*text, path);
  } catch (const std::exception& failure) {
    std::cerr << "mirthbay sim: " << failure.what() << "\n";
    return std::nullopt;
  }
}

std::optional<LevelInfo> ReadShippedLevel(int number) {
  try {
    if (std::optional<LevelInfo> level = FileUtils::LoadLevel(number)) return level;
    std::cerr << "mirthbay sim: there is no level " << number << "\n";
  } catch (const std::exception& failure) {
    std::cerr << "mirthbay sim: level " << number << " cannot be played: " << failure.what() << "\n";
  }
  return std::nullopt;
}

// Without its configuration a run would score every bubble 0 and report that as an outcome.
std::optional<GameConfiguration> LoadConfiguration() {
  try {
    return GameConfiguration::LoadFromFile(GameConfiguration::DefaultPath());
  } catch (const std::exception& error) {
    std::cerr << "mirthbay sim: the configuration cannot be loaded: " << error.what() << "\n";
    return std::nullopt;
  }
}

// The colour hand-over the level-start popup would make, in the level's own order, so that a
// seeded run never depends on a shuffle.
void StoreLevelColours(const LevelInfo& info) {
  std::vector<std::int32_t> colours;
  for (ColorBubbleType colour : info.AvailableColors) colours.push_back(ToInt(colour));
  ProgressKeys::StoreColourHandOver(info.Number, colours);
}

int RunSim(const SimOptions& options) {
  // Without a screenshot nothing is drawn, so the art's pixels are not loaded.
  content::GameArt::SetPixelsKept(!options.Screenshot.empty());
  ScoreText::SetDigitsRendered(!options.Screenshot.empty());
  std::vector<std::string> entries = SplitShots(options.Shots);
  for (const std::string& entry : entries) {
    if (entry != "swap" && !IsPopupEntry(entry) && !ParseFiniteFloat(entry)) {
      std::cerr << "mirthbay sim: \"" << engine::PrintableText(entry)
                << "\" in --shots is neither an angle in degrees, swap, continue, quit, replay nor close\n";
      return 2;
    }
  }
  engine::Resources::SetDataDirectory(FindContentDirectory());
  engine::Clock::SetNowOffset(std::chrono::seconds(options.ClockOffset));
  engine::Log::SetMinimumTerminalLevel(engine::LogLevel::Error);
  // Every draw of the run comes from the seed, the parser's colours for an all-random board too.
  const engine::Random::SeedScope seed(options.Seed);
  const ListShuffle::SeedScope shuffleSeed(options.Seed);
  std::optional<LevelInfo> level =
      options.LevelFile.empty() ? ReadShippedLevel(options.Level) : ReadLevelFile(options.LevelFile);
  if (!level) return 1;
  const std::optional<GameConfiguration> config = LoadConfiguration();
  if (!config) return 1;
  // Without --data-dir the run plays on a fresh save in memory; with it, on that save.
  std::unique_ptr<engine::KeyValueStore> store;
  if (options.DataDir.empty()) {
    store = std::make_unique<engine::MemoryStore>();
  } else {
    std::error_code error;
    std::filesystem::create_directories(options.DataDir, error);
    auto save =
        std::make_unique<engine::SqliteStore>((std::filesystem::path(options.DataDir) / "mirthbay.db").string());
    if (!save->IsPersistent()) {
      std::cerr << "mirthbay sim: the save in " << options.DataDir << " cannot be opened\n";
      return 1;
    }
    store = std::move(save);
  }
  // The store ends with this run, also when it stops early with an error.
  const engine::Prefs::Installation storeInstall(*store);
  return PlayLevel(options, *level, *config);
}

int PlayLevel(const SimOptions& options, const LevelInfo& level, const GameConfiguration& config) {
  std::vector<std::string> entries = SplitShots(options.Shots);
  // The coin balance outlives the engine, whose popups subscribe to it; a fresh save starts
  // with the player's first coins, as in the game.
  CoinsSystem coins(&config);
  coins.EnsureBalance();
  engine::Engine engine(engine::EngineSettings{1080, 1920, 440.0f});
  engine::StandardSystemsOptions systems;
  systems.Target = options.Screenshot.empty() ? engine::RenderTarget::None : engine::RenderTarget::Offscreen;
  systems.Audio = false;
  engine::InstallStandardSystems(engine, systems);
  StoreLevelColours(level);
  ProgressKeys::LastSelectedLevel().Set(options.Level > 0 ? options.Level : LevelNumberOfFile(options.LevelFile));
  // The whole game around the level: its popups, the shops and the level map that close leads to.
  content::PopupTemplates::RegisterAll();
  content::MetaSceneOptions meta;
  meta.Configuration = &config;
  meta.Coins = &coins;
  content::MetaScenes::Register(engine, meta);
  content::PlaySceneOptions play;
  play.Configuration = &config;
  play.Coins = &coins;
  play.Level = level;
  content::PlayScene::Register(engine, play);
  engine.LoadScene(content::kPlaySceneName);
  engine.Step(content::HeadlessPlayer::FrameSeconds);
  auto* screen = engine::GameObject::FindObjectOfType<GameScreen>();
  if (!screen) {
    std::cerr << "mirthbay sim: the play scene has no play screen\n";
    return 1;
  }
  if (screen->LevelLoadFailed()) {
    std::cerr << "mirthbay sim: the level could not be built\n";
    return 1;
  }
  content::HeadlessPlayer player(engine, *screen);
  std::optional<nlohmann::json> leftLevel;
  for (const std::string& entry : entries) {
    if (leftLevel) {
      // The level was closed; nothing is left to press or shoot.
      player.CountRefused();
      continue;
    }
    if (IsPopupEntry(entry)) {
      // A popup's button is pressed once the screen is at rest with the popup open.
      player.WaitUntilSettled();
      const std::string& button = PopupEntries().at(entry);
      if (entry == "close") {
        nlohmann::json before = player.Report();
        if (!player.PressButton(button)) {
          player.CountRefused();
          continue;
        }
        // Closing fades to the level map; the play screen goes with its scene.
        for (int i = 0; i < 240 && engine.ActiveScene().Name() == content::kPlaySceneName; ++i) player.Step();
        before["popup"] = nullptr;
        leftLevel = std::move(before);
        continue;
      }
      if (!player.PressButton(button)) player.CountRefused();
      continue;
    }
    if (!player.WaitUntilShotAllowed()) {
      player.CountRefused();
      continue;
    }
    if (entry == "swap")
      player.PressSwap();
    else
      player.Shoot(*ParseFiniteFloat(entry));
  }
  nlohmann::json report;
  if (leftLevel) {
    report = std::move(*leftLevel);
    report["refused"] = player.Refused();
  } else {
    player.WaitUntilSettled();
    report = player.Report();
  }
  report["scene"] = engine.ActiveScene().Name();
  std::cout << report.dump() << "\n" << std::flush;
  if (!std::cout) {
    std::cerr << "mirthbay sim: the outcome could not be written to the standard output\n";
    return 1;
  }
  if (!options.Screenshot.empty()) {
    auto* render = engine.GetSystem<engine::RenderSystem>();
    if (!render || !render->Screenshot(options.Screenshot)) {
      std::cerr << "mirthbay sim: the screenshot " << options.Screenshot << " could not be written\n";
      return 1;
    }
  }
  return 0;
}

}  // namespace

void AddSimCommand(CLI::App& app) {
  auto options = std::make_shared<SimOptions>();
  CLI::App* sim = app.add_subcommand("sim", "Play a level headless from a list of shots and print the outcome as JSON");
  auto* levelOption = CheckLevelNumber(sim->add_option("--level", options->Level, "Level number"));
  auto* fileOption = sim->add_option("--level-file", options->LevelFile, "Level text file to play instead");
  levelOption->excludes(fileOption);
  AddSeedOption(*sim, options->Seed, "Seed of every random draw of the run (default 1)");
  sim->add_option(
         "--shots", options->Shots,
         "Comma-separated shots: angles in degrees (0 right, 90 straight up; only angles strictly between 30 and "
         "150 shoot, others are refused as the shooter would), swap, or continue, quit, replay and close, which press "
         "that "
         "button on the open popup")
      ->required();
  sim->add_option("--screenshot", options->Screenshot, "Write a PNG of the final frame");
  sim->add_option("--data-dir", options->DataDir,
                  "Play against the save in this folder (default: a fresh save in memory)");
  AddClockOffsetOption(*sim, options->ClockOffset);
  sim->callback([options, levelOption, fileOption] {
    if (levelOption->count() == 0 && fileOption->count() == 0) throw CLI::RequiredError("--level or --level-file");
    int code = RunSim(*options);
    if (code != 0) throw CLI::RuntimeError(code);
  });
}

}  // namespace KorrinMirthbay
