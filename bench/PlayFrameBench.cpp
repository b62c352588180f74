// One headless frame of the real play scene on a full 10 x 30 board while every piece shakes
// (the landing feedback's tweens), drawn to the offscreen target or to nothing.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "TestPaths.h"
#include "content/PlayScene.h"
#include "core/ProgressKeys.h"
#include "engine/platform/Random.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/StandardSystems.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/Prefs.h"
#include "level/Bubble.h"
#include "level/FileUtils.h"
#include "level/Level.h"
#include "logic/GameConfiguration.h"
#include "play/GameScreen.h"

namespace {

using namespace KorrinMirthbay;

// Each tile number is 1 + (r * 7 + c * 3) % 6, so it stays within 1 to 6 apart from the 61 in the
// first slot. Row 1 starts 1 + 7 % 6 = 2, then 1 + 10 % 6 = 5, then 2 again: side by side, two
// colours alternate.
std::string FullBoard() {
  std::string text = "MODE 1\nSIZE 10/30\nLIMIT 0/50\nCOLOR LIMIT 6\nSTARS 100/300/450\nPOWERUPS 0/0/0/0\n";
  for (int r = 0; r < 30; ++r) {
    for (int c = 0; c < 10; ++c)
      text += std::to_string((r == 0 && c == 0) ? 61 : 1 + (r * 7 + c * 3) % 6) + (c < 9 ? " " : "\n");
  }
  return text;
}

// Slots without a piece hold null and are skipped, because ShakeBubble takes a reference.
void ShakeEverything(GameScreen& screen) {
  for (auto& row : screen.GetLevel()->Tiles) {
    for (Bubble* bubble : row) {
      if (bubble) screen.ShakeBubble(*bubble, {1.0f, 0.0f, 0.0f}, 0.05f, {});
    }
  }
}

void PlayFrame(benchmark::State& state, engine::RenderTarget target) {
  // The store, seed and data directory stand outside the engine's block, so they are still in
  // place while the engine is torn down.
  engine::MemoryStore store;
  const engine::Prefs::Installation storeInstall(store);
  const engine::Random::SeedScope seed(1);
  const engine::Resources::DataDirectoryScope dataDirectory(KorrinMirthbay::testpaths::DataDirectory());
  // Static, so the file is read on the first call and reused by both benchmarks. The scene options
  // hold its address, so it must outlive the engine.
  static const GameConfiguration config =
      GameConfiguration::LoadFromFile(KorrinMirthbay::testpaths::DataDirectory() + "/GameConfiguration.json");
  {
    engine::Engine engine(engine::EngineSettings{540, 960, 160.0f});
    engine::StandardSystemsOptions systems;
    systems.Target = target;
    systems.Audio = false;
    engine::InstallStandardSystems(engine, systems);
    content::PlaySceneOptions options;
    options.Configuration = &config;
    options.Level = FileUtils::ProcessSrcDataFromString(FullBoard(), "bench board");
    options.GoalsPopup = false;
    content::PlayScene::Register(engine, options);
    engine.LoadScene(content::kPlaySceneName);
    // Ten frames run before timing, which keeps the scene's loading and first frames out of the
    // result.
    for (int i = 0; i < 10; ++i) engine.Step(1.0f / 60.0f);
    auto* screen = engine::GameObject::FindObjectOfType<GameScreen>();
    // Counts from 0, so the first measured frame starts a shake, then frames 21, 42 and so on. The
    // calls that start the shakes are timed too.
    int frame = 0;
    for (auto _ : state) {
      // A fresh round of shakes every 0.35 s, as landings give them.
      if (frame++ % 21 == 0) ShakeEverything(*screen);
      engine.Step(1.0f / 60.0f);
    }
    state.counters["pieces"] = 300;
  }
}

// Both benchmarks differ only in the target, so the gap between their times is the cost of
// drawing.
void BM_PlayFrameOffscreen(benchmark::State& state) { PlayFrame(state, engine::RenderTarget::Offscreen); }
void BM_PlayFrameNoDrawing(benchmark::State& state) { PlayFrame(state, engine::RenderTarget::None); }

BENCHMARK(BM_PlayFrameOffscreen)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlayFrameNoDrawing)->Unit(benchmark::kMicrosecond);

}  // namespace
