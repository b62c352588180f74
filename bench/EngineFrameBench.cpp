// One headless frame of a busy play screen: 300 sprites drawn from one atlas, 100 running
// tweens and 10 routines, with the software offscreen target at 540 x 960 and with the null
// backend; and a still frame, which the render system must skip almost for free.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/NullBackend.h"
#include "engine/render/OffscreenBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextureAtlas.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"

namespace {

using namespace engine;

constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr int kSprites = 300;
constexpr int kTweens = 100;
constexpr int kRoutines = 10;

// A turning object driven by a routine that resumes every frame.
class Spinner : public Component {
public:
  void Start() override { StartCoroutine(Spin()); }

private:
  Routine Spin() {
    for (;;) {
      GetTransform().SetLocalRotation(GetTransform().LocalRotation() + 2.0f);
      co_await NextFrame();
    }
  }
};

// Disc-like art in six colours, packed as the game packs its art.
void MakeArt(TextureAtlas& atlas) {
  for (int i = 0; i < 6; ++i) {
    Texture disc(64, 64);
    for (int y = 0; y < 64; ++y) {
      for (int x = 0; x < 64; ++x) {
        const int dx = x - 32;
        const int dy = y - 32;
        if (dx * dx + dy * dy < 31 * 31) {
          disc.Pixels()[y * 64 + x] = {static_cast<std::uint8_t>(40 * i), static_cast<std::uint8_t>(255 - 30 * i), 180,
                                       255};
        }
      }
    }
    disc.MarkChanged();
    atlas.Add("disc" + std::to_string(i), disc, {0.5f, 0.5f}, 100.0f);
  }
}

struct Scene {
  explicit Scene(std::unique_ptr<RenderBackend> backend, bool moving)
      : engine(EngineSettings{kWidth, kHeight, 160.0f}) {
    render = &engine.AddSystem<RenderSystem>(std::move(backend));
    engine.AddSystem<TweenSystem>();
    GameObject* eye = GameObject::Create("Main Camera");
    eye->GetTransform().SetPosition({0, 0, -10});
    eye->AddComponent<Camera>(4.8f);
    MakeArt(atlas);
    for (int i = 0; i < kSprites; ++i) {
      GameObject* o = GameObject::Create("piece" + std::to_string(i));
      const float x = -2.4f + 0.48f * static_cast<float>(i % 11);
      const float y = 4.2f - 0.42f * static_cast<float>(i / 11);
      o->GetTransform().SetPosition({x, y});
      o->AddComponent<SpriteRenderer>(atlas.Find("disc" + std::to_string(i % 6)), i % 3);
      if (moving && i < kTweens) {
        Tweens::DOMove(o, Vector3{x, y - 0.3f, 0}, 0.7f).SetLoops(-1, LoopType::Yoyo);
      }
      if (moving && i >= kTweens && i < kTweens + kRoutines) o->AddComponent<Spinner>();
    }
    for (int i = 0; i < 5; ++i) engine.Step(1.0f / 60.0f);  // past Start, first uploads, first draw
  }
  Engine engine;
  TextureAtlas atlas{1024, 2};
  RenderSystem* render = nullptr;
};

void Report(benchmark::State& state, const Scene& scene, std::int64_t drawnBefore) {
  state.counters["drawn_per_frame"] =
      static_cast<double>(scene.render->FramesDrawn() - drawnBefore) / static_cast<double>(state.iterations());
  state.counters["visible"] = static_cast<double>(scene.render->VisibleCount());
}

void BM_BusyFrameOffscreen(benchmark::State& state) {
  Scene scene(std::make_unique<OffscreenBackend>(kWidth, kHeight), true);
  const auto before = scene.render->FramesDrawn();
  for (auto _ : state) scene.engine.Step(1.0f / 60.0f);
  Report(state, scene, before);
}
BENCHMARK(BM_BusyFrameOffscreen)->Unit(benchmark::kMicrosecond);

void BM_BusyFrameNull(benchmark::State& state) {
  Scene scene(std::make_unique<NullBackend>(kWidth, kHeight), true);
  const auto before = scene.render->FramesDrawn();
  for (auto _ : state) scene.engine.Step(1.0f / 60.0f);
  Report(state, scene, before);
}
BENCHMARK(BM_BusyFrameNull)->Unit(benchmark::kMicrosecond);

// Nothing moves: the frame is built and compared, never drawn.
void BM_StillFrameOffscreen(benchmark::State& state) {
  Scene scene(std::make_unique<OffscreenBackend>(kWidth, kHeight), false);
  const auto before = scene.render->FramesDrawn();
  for (auto _ : state) scene.engine.Step(1.0f / 60.0f);
  Report(state, scene, before);
}
BENCHMARK(BM_StillFrameOffscreen)->Unit(benchmark::kMicrosecond);

// The same frame forced through the software renderer every time: the cost of a redraw.
void BM_ForcedRedrawOffscreen(benchmark::State& state) {
  Scene scene(std::make_unique<OffscreenBackend>(kWidth, kHeight), false);
  const auto before = scene.render->FramesDrawn();
  for (auto _ : state) {
    scene.render->Invalidate();
    scene.engine.Step(1.0f / 60.0f);
  }
  Report(state, scene, before);
}
BENCHMARK(BM_ForcedRedrawOffscreen)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
