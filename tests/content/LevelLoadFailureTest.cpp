#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "content/PlayScene.h"
#include "core/ProgressKeys.h"
#include "engine/platform/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/StandardSystems.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/Prefs.h"
#include "level/FileUtils.h"
#include "logic/GameConfiguration.h"
#include "play/GameScreen.h"

namespace KorrinMirthbay::content {
namespace {

namespace fs = std::filesystem;

// The engine's standard systems with nothing drawn and no sound.
void InstallHeadlessSystems(engine::Engine& engine) {
  engine::StandardSystemsOptions systems;
  systems.Target = engine::RenderTarget::None;
  systems.Audio = false;
  engine::InstallStandardSystems(engine, systems);
}

// Opens the play scene at level 1 (unless options carry a ready-made level) without the goals
// popup, and runs it for the given number of frames.
void OpenPlayScene(engine::Engine& engine, PlaySceneOptions options, int frames) {
  options.GoalsPopup = false;
  PlayScene::Register(engine, options);
  ProgressKeys::LastSelectedLevel().Set(1);
  engine.LoadScene(kPlaySceneName);
  for (int i = 0; i < frames; ++i) engine.Step(1.0f / 60.0f);
}

// A level text that cannot be read leaves the play scene running, logs why, and shows the
// player a message instead of an empty board.
TEST(LevelLoadFailureTest, AMalformedLevelIsReportedOnScreenAndNothingCrashes) {
  fs::path dir = fs::temp_directory_path() / ("mirthbay-badlevel-" + std::to_string(::getpid()));
  fs::create_directories(dir / "Levels");
  std::ofstream(dir / "Levels" / "1.txt") << "MODE 1\nSIZE 7/2\nSTARS 1/2/3\n1 1 x\n";
  engine::MemoryStore store;
  const engine::Prefs::Installation storeInstall(store);
  engine::CaptureSink log;
  {
    const engine::Resources::DataDirectoryScope dataDirectory(dir.string());
    engine::Engine engine(engine::EngineSettings{1080, 1920, 440.0f});
    InstallHeadlessSystems(engine);
    GameConfiguration config;
    PlaySceneOptions options;
    options.Configuration = &config;
    OpenPlayScene(engine, options, 10);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Levels/1:4:5: 'x' is not a whole number"));
    engine::GameObject* panel = engine::GameObject::Find("LevelErrorPanel");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->ActiveInHierarchy());
    GameScreen* screen = engine::GameObject::FindObjectOfType<GameScreen>();
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->CanPlayerShoot());
  }
  fs::remove_all(dir);
}

// A level handed to the play scene ready-made (the headless player's level file) is checked
// like a level read from the data folder: more rows than the text holds is refused, not read
// past the end of its rows.
TEST(LevelLoadFailureTest, AReadyMadeLevelIsCheckedBeforeItsBoardIsBuilt) {
  engine::MemoryStore store;
  const engine::Prefs::Installation storeInstall(store);
  engine::CaptureSink log;
  engine::Engine engine(engine::EngineSettings{1080, 1920, 440.0f});
  InstallHeadlessSystems(engine);
  GameConfiguration config;
  PlaySceneOptions options;
  options.Configuration = &config;
  options.Level = FileUtils::ProcessSrcDataFromString("MODE 1\nSIZE 4/3\nSTARS 1/2/3\n61 1 1 1\n", "short.txt");
  ASSERT_EQ(options.Level->Rows, 3);
  OpenPlayScene(engine, options, 3);
  GameScreen* screen = engine::GameObject::FindObjectOfType<GameScreen>();
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(screen->LevelLoadFailed());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Rows is 3 but the text has only 1 tile rows"));
}

}  // namespace
}  // namespace KorrinMirthbay::content
