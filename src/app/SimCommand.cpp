#include "app/SimCommand.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/ContentDirectory.h"
#include "content/GameArt.h"
#include "content/HeadlessPlayer.h"
#include "content/PlayScene.h"
#include "core/ProgressKeys.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/RenderSystem.h"
#include "engine/Resources.h"
#include "engine/StandardSystems.h"
#include "level/FileUtils.h"
#include "level/LevelFormatError.h"
#include "logic/ConfigurationError.h"
#include "logic/GameConfiguration.h"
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
};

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

std::optional<float> ParseAngle(const std::string& text) {
  try {
    std::size_t used = 0;
    float value = std::stof(text, &used);
    if (used != text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

std::optional<LevelInfo> ReadLevelFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    std::cerr << "mirthbay sim: cannot read level file " << path << "\n";
    return std::nullopt;
  }
  std::stringstream text;
  text << file.rdbuf();
  try {
    return FileUtils::ProcessSrcDataFromString(text.str(), path);
  } catch (const std::exception& error) {
    std::cerr << "mirthbay sim: " << error.what() << "\n";
    return std::nullopt;
  }
}

GameConfiguration LoadConfiguration() {
  try {
    return GameConfiguration::LoadFromFile(GameConfiguration::DefaultPath());
  } catch (const std::exception& error) {
    engine::Log::Warning(std::string("Using the built-in configuration: ") + error.what());
    return GameConfiguration{};
  }
}

// The colour hand-over the level-start popup would make, in the level's own order, so that a
// seeded run never depends on the clock-seeded shuffle.
void StoreLevelColours(const LevelInfo& info) {
  ProgressKeys::NumAvailableColors().Set(static_cast<std::int32_t>(info.AvailableColors.size()));
  for (std::size_t i = 0; i < info.AvailableColors.size(); ++i) {
    ProgressKeys::AvailableColors(static_cast<std::int32_t>(i)).Set(ToInt(info.AvailableColors[i]));
  }
}

int RunSim(const SimOptions& options) {
  std::vector<std::string> entries = SplitShots(options.Shots);
  for (const std::string& entry : entries) {
    if (entry != "swap" && !ParseAngle(entry)) {
      std::cerr << "mirthbay sim: \"" << entry << "\" in --shots is neither an angle in degrees nor swap\n";
      return 2;
    }
  }
  engine::Resources::SetDataDirectory(FindContentDirectory());
  engine::Clock::SetNowOffset(std::chrono::seconds(options.ClockOffset));
  engine::Log::SetMinimumTerminalLevel(engine::LogLevel::Error);
  std::optional<LevelInfo> level;
  if (!options.LevelFile.empty()) {
    level = ReadLevelFile(options.LevelFile);
    if (!level) return 1;
  } else {
    level = FileUtils::LoadLevel(options.Level);
    if (!level) {
      std::cerr << "mirthbay sim: level " << options.Level << " cannot be loaded\n";
      return 1;
    }
  }
  static const GameConfiguration config = LoadConfiguration();
  engine::MemoryStore store;
  // Both end with this run, also when it stops early with an error.
  const engine::Prefs::Installation storeInstall(store);
  const engine::Random::SeedScope seed(options.Seed);
  {
    engine::Engine engine(engine::EngineSettings{1080, 1920, 440.0f});
    engine::StandardSystemsOptions systems;
    systems.Target = options.Screenshot.empty() ? engine::RenderTarget::None : engine::RenderTarget::Offscreen;
    systems.Audio = false;
    engine::InstallStandardSystems(engine, systems);
    StoreLevelColours(*level);
    ProgressKeys::LastSelectedLevel().Set(options.Level > 0 ? options.Level : 1);
    content::PlaySceneOptions play;
    play.Configuration = &config;
    play.Level = level;
    play.GoalsPopup = false;
    content::PlayScene::Register(engine, play);
    engine.LoadScene(content::kPlaySceneName);
    engine.Step(content::HeadlessPlayer::FrameSeconds);
    auto* screen = engine::GameObject::FindObjectOfType<GameScreen>();
    if (!screen) {
      std::cerr << "mirthbay sim: the play scene has no play screen\n";
      return 1;
    }
    content::HeadlessPlayer player(engine, *screen);
    for (const std::string& entry : entries) {
      if (!player.WaitUntilShotAllowed()) {
        player.CountRefused();
        continue;
      }
      if (entry == "swap") player.PressSwap();
      else player.Shoot(*ParseAngle(entry));
    }
    player.WaitUntilSettled();
    if (!options.Screenshot.empty()) {
      if (auto* render = engine.GetSystem<engine::RenderSystem>()) render->Screenshot(options.Screenshot);
    }
    std::cout << player.Report().dump() << "\n";
  }
  return 0;
}

}  // namespace

void AddSimCommand(CLI::App& app) {
  auto options = std::make_shared<SimOptions>();
  CLI::App* sim = app.add_subcommand("sim", "Play a level headless from a list of shots and print the outcome as JSON");
  auto* levelOption = sim->add_option("--level", options->Level, "Level number")->check(CLI::PositiveNumber);
  auto* fileOption = sim->add_option("--level-file", options->LevelFile, "Level text file to play instead");
  levelOption->excludes(fileOption);
  sim->add_option("--seed", options->Seed, "Seed of the shared random source")->default_val(1);
  sim->add_option("--shots", options->Shots, "Comma-separated angles in degrees (0 right, 90 up) or swap")->required();
  sim->add_option("--screenshot", options->Screenshot, "Write a PNG of the final frame");
  AddClockOffsetOption(*sim, options->ClockOffset);
  sim->callback([options, levelOption, fileOption] {
    if (levelOption->count() == 0 && fileOption->count() == 0) throw CLI::RequiredError("--level or --level-file");
    int code = RunSim(*options);
    if (code != 0) throw CLI::RuntimeError(code);
  });
}

}  // namespace KorrinMirthbay
