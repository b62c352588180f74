#pragma once
// The real play scene, headless, on a memory store and a seeded random source, stepped by hand.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "TestPaths.h"
#include "content/HeadlessPlayer.h"
#include "content/PlayScene.h"
#include "core/ProgressKeys.h"
#include "engine/platform/Random.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/StandardSystems.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/Prefs.h"
#include "engine/time/Time.h"
#include "level/FileUtils.h"
#include "logic/GameConfiguration.h"
#include "play/GameScreen.h"
#include "play/PlayerBubbles.h"
#include "play/Shooter.h"

namespace KorrinMirthbay::content {

// A fresh headless engine (no drawing, no sound) on a memory store, the test data folder and a
// seeded random source, into which a test loads the play scene and drives it with a player.
class HeadlessPlaySceneTest : public ::testing::Test {
protected:
  void StartEngine(int width = 1080, int height = 1920) {
    seed.emplace(1);
    dataDirectory.emplace(testpaths::DataDirectory());
    engine = std::make_unique<engine::Engine>(engine::EngineSettings{width, height, 440.0f});
    engine::StandardSystemsOptions systems;
    systems.Target = engine::RenderTarget::None;
    systems.Audio = false;
    engine::InstallStandardSystems(*engine, systems);
  }

  // Loads the play scene with options on the fixture's configuration, runs its first frame and
  // hands it to the player.
  void LoadPlayScene(PlaySceneOptions options) {
    options.Configuration = &config;
    PlayScene::Register(*engine, options);
    engine->LoadScene(kPlaySceneName);
    engine->Step(HeadlessPlayer::FrameSeconds);
    screen = engine::GameObject::FindObjectOfType<GameScreen>();
    ASSERT_NE(screen, nullptr);
    player = std::make_unique<HeadlessPlayer>(*engine, *screen);
  }

  void TearDown() override {
    player.reset();
    engine.reset();
  }

  void StepFor(double seconds) {
    double until = engine::Time::Now() + seconds;
    while (engine::Time::Now() < until - 1e-6) player->Step();
  }

  engine::MemoryStore store;
  engine::Prefs::Installation storeInstall{store};
  std::optional<engine::Random::SeedScope> seed;
  std::optional<engine::Resources::DataDirectoryScope> dataDirectory;
  GameConfiguration config = GameConfiguration::LoadFromFile(testpaths::DataDirectory() + "/GameConfiguration.json");
  std::unique_ptr<engine::Engine> engine;
  GameScreen* screen = nullptr;
  std::unique_ptr<HeadlessPlayer> player;
};

class PlaySceneTest : public HeadlessPlaySceneTest {
protected:
  // Ten columns of three colours; one fish-carrying bubble in the top corner keeps the level's
  // goal open.
  static std::string TenColumnLevel(int rows, int bubbles) {
    std::string text = "MODE 1\nSIZE 10/" + std::to_string(rows) + "\nLIMIT 0/" + std::to_string(bubbles) +
                       "\nCOLOR LIMIT 3\nSTARS 100/300/450\nPOWERUPS 0/0/0/0\n";
    for (int r = 0; r < rows; ++r) {
      for (int c = 0; c < 10; ++c) {
        int code = (r == 0 && c == 0) ? 61 : 1 + (r / 2 + c / 3) % 3;
        text += std::to_string(code) + (c < 9 ? " " : "\n");
      }
    }
    return text;
  }

  void Start(const std::string& levelText, int width = 1080, int height = 1920) {
    StartEngine(width, height);
    LevelInfo info = FileUtils::ProcessSrcDataFromString(levelText, "test level");
    ProgressKeys::NumAvailableColors().Set(static_cast<std::int32_t>(info.AvailableColors.size()));
    for (std::size_t i = 0; i < info.AvailableColors.size(); ++i)
      ProgressKeys::AvailableColors(static_cast<std::int32_t>(i)).Set(ToInt(info.AvailableColors[i]));
    PlaySceneOptions options;
    options.Level = std::move(info);
    options.GoalsPopup = false;
    LoadPlayScene(std::move(options));
  }

  PlayerBubbles& Queue() { return *screen->PlayerBubbles; }
  Shooter& GetShooter() { return *screen->Shooter; }
};

}  // namespace KorrinMirthbay::content
