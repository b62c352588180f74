// From loading the play scene to its first frame, for boards of 10 columns and a growing
// number of rows: the start must grow no faster than the board (a 10 x 10,000 board starts in
// well under 2 s in a Release build).
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "TestPaths.h"
#include "content/PlayScene.h"
#include "engine/platform/Random.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/StandardSystems.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/Prefs.h"
#include "level/FileUtils.h"
#include "level/Level.h"
#include "logic/GameConfiguration.h"
#include "play/GameScreen.h"

namespace {

using namespace KorrinMirthbay;

// Every tile a colour (one colour-list entry each), a fish at the top left.
std::string Board(int rows) {
  std::string text = "MODE 1\nSIZE 10/" + std::to_string(rows) + "\nLIMIT 0/50\nSTARS 100/300/450\n";
  for (int r = 0; r < rows; ++r) {
    const int width = 10 - r % 2;
    for (int c = 0; c < width; ++c) {
      text += std::to_string((r == 0 && c == 0) ? 61 : 1 + (r * 7 + c * 3) % 6) + (c + 1 < width ? " " : "\n");
    }
  }
  return text;
}

void BM_LevelStart(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  const engine::Resources::DataDirectoryScope dataDirectory(KorrinMirthbay::testpaths::DataDirectory());
  static const GameConfiguration config =
      GameConfiguration::LoadFromFile(KorrinMirthbay::testpaths::DataDirectory() + "/GameConfiguration.json");
  const LevelInfo level = FileUtils::ReadLevelText(Board(rows), "bench board");
  for (auto _ : state) {
    const auto started = std::chrono::steady_clock::now();
    engine::MemoryStore store;
    const engine::Prefs::Installation storeInstall(store);
    const engine::Random::SeedScope seed(1);
    engine::Engine engine(engine::EngineSettings{540, 960, 160.0f});
    engine::StandardSystemsOptions systems;
    systems.Target = engine::RenderTarget::None;
    systems.Audio = false;
    engine::InstallStandardSystems(engine, systems);
    content::PlaySceneOptions options;
    options.Configuration = &config;
    options.Level = level;
    options.GoalsPopup = false;
    content::PlayScene::Register(engine, options);
    engine.LoadScene(content::kPlaySceneName);
    engine.Step(1.0f / 60.0f);
    auto* screen = engine::GameObject::FindObjectOfType<GameScreen>();
    if (!screen || screen->LevelLoadFailed()) state.SkipWithError("the level did not start");
    // Tearing the scene down is not part of the start.
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
    // A few frames of play, as before any real quit, so the physics world has settled its new bodies.
    for (int i = 0; i < 5; ++i) engine.Step(1.0f / 60.0f);
  }
  state.counters["rows"] = rows;
}

BENCHMARK(BM_LevelStart)->Arg(100)->Arg(800)->Arg(10000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

}  // namespace
