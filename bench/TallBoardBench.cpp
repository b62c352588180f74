// How a headless frame's cost grows with the board: level 30's rows repeated to 22, 200 and
// 1,000 rows, the real play scene drawn to nothing, 600 still frames after the board settled,
// and the teardown of the whole scene. Fixed iteration counts, so that callgrind's instruction
// counts divide evenly: bench/count_frames.sh reads them that way.
// Run: build/bench/TallBoardBench
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "TestPaths.h"
#include "content/PlayScene.h"
#include "engine/platform/Random.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Engine.h"
#include "engine/scene/StandardSystems.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/Prefs.h"
#include "level/FileUtils.h"
#include "logic/GameConfiguration.h"

namespace {

using namespace KorrinMirthbay;

// Level 30 with its board rows repeated (in pairs, keeping odd and even widths) to `rows`.
std::string TallLevel(int rows) {
  std::ifstream in(KorrinMirthbay::testpaths::DataDirectory() + "/Levels/30.txt");
  std::string line, header;
  std::vector<std::string> board;
  while (std::getline(in, line)) {
    if (line.empty()) continue;
    if (line.rfind("SIZE", 0) == 0) {
      header += "SIZE 10/" + std::to_string(rows) + "\n";
    } else if (line[0] >= 'A' && line[0] <= 'Z') {
      header += line + "\n";
    } else {
      board.push_back(line);
    }
  }
  std::string text = header;
  const std::size_t repeated = board.size() - 1;  // the last line is the empty spare row
  for (int r = 0; r < rows; ++r) text += board[static_cast<std::size_t>(r) % repeated] + "\n";
  return text + board.back() + "\n";
}

struct TallScene {
  TallScene(int rows, int settleFrames)
      : storeInstall(store), seed(1), dataDirectory(KorrinMirthbay::testpaths::DataDirectory()) {
    static const GameConfiguration config =
        GameConfiguration::LoadFromFile(KorrinMirthbay::testpaths::DataDirectory() + "/GameConfiguration.json");
    engine = std::make_unique<engine::Engine>(engine::EngineSettings{1080, 1920, 440.0f});
    engine::StandardSystemsOptions systems;
    systems.Target = engine::RenderTarget::None;
    systems.Audio = false;
    engine::InstallStandardSystems(*engine, systems);
    content::PlaySceneOptions options;
    options.Configuration = &config;
    options.Level = FileUtils::ProcessSrcDataFromString(TallLevel(rows), "tall board");
    options.GoalsPopup = false;
    content::PlayScene::Register(*engine, options);
    engine->LoadScene(content::kPlaySceneName);
    // The opening moves (board scroll, hand filling) are over after a few seconds.
    for (int i = 0; i < settleFrames; ++i) engine->Step(1.0f / 60.0f);
  }
  engine::MemoryStore store;
  engine::Prefs::Installation storeInstall;
  engine::Random::SeedScope seed;
  engine::Resources::DataDirectoryScope dataDirectory;
  std::unique_ptr<engine::Engine> engine;
};

// The frames measured, apart from those that build the scene: callgrind counts only this.
[[gnu::noinline]] void MeasuredStep(engine::Engine& engine) { engine.Step(1.0f / 60.0f); }

void BM_StillFrame(benchmark::State& state) {
  TallScene scene(static_cast<int>(state.range(0)), 600);
  for (auto _ : state) MeasuredStep(*scene.engine);
}
BENCHMARK(BM_StillFrame)->Arg(22)->Arg(200)->Arg(1000)->Iterations(600)->Unit(benchmark::kMicrosecond);

[[gnu::noinline]] void MeasuredTeardown(std::unique_ptr<engine::Engine>& engine) { engine.reset(); }

void BM_Teardown(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto scene = std::make_unique<TallScene>(static_cast<int>(state.range(0)), 2);
    state.ResumeTiming();
    MeasuredTeardown(scene->engine);
  }
}
BENCHMARK(BM_Teardown)->Arg(1000)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
