// The interface's share of a frame: a map-like screen of 200 elements (24 panels, each a
// sliced image, an outlined text and six icons, under a scroll view), laid out, listed and
// recorded every frame with the null backend; a frame while the list scrolls; and one
// interface ray cast, as the game does on every press.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>

#include "CountingAllocator.h"
#include "engine/render/NullBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

namespace {

using namespace engine;

constexpr int kPanels = 24;
constexpr int kIcons = 6;

// Builds the whole interface in its constructor, so each benchmark starts from the same screen. A
// panel carries a face, a label and six icons, 8 drawn components, which makes 24 * 8 = 192 in
// all.
struct Screen {
  Screen() {
    engine.AddSystem<RenderSystem>(std::make_unique<NullBackend>(1080, 1920));
    ui = &engine.AddSystem<UISystem>();
    GameObject* root = GameObject::Create("Canvas");
    root->AddComponent<Canvas>();
    RectTransform& view = GameObject::Create("view", root)->AddComponent<RectTransform>();
    view.Stretch(0, 200, 0, 200);
    scroll = &view.Owner().AddComponent<ScrollRect>();
    RectTransform& content = GameObject::Create("content", &view.Owner())->AddComponent<RectTransform>();
    // 24 * 300 = 7200 units tall against a screen of 1920, so the list has a long way to scroll.
    content.Place({0.5f, 1.0f}, {0, 0}, {1080, kPanels * 300.0f}, {0.5f, 1.0f});
    scroll->Content = &content;
    // One small texture and one sprite serve every face and icon, 24 * 7 = 168 images.
    auto texture = std::make_shared<Texture>(64, 64);
    texture->Fill(Rgba8{200, 200, 255, 255});
    SpritePtr sprite = Sprite::FromTexture(texture);
    for (int p = 0; p < kPanels; ++p) {
      GameObject* panel = GameObject::Create("panel", &content.Owner());
      // Panels sit 300 apart and are 260 tall, which leaves 40 between them: panel 0 starts at
      // -20, panel 1 at -320.
      panel->AddComponent<RectTransform>().Place({0.5f, 1.0f}, {0, -300.0f * p - 20.0f}, {900, 260}, {0.5f, 1.0f});
      Image& face = panel->AddComponent<Image>(sprite);
      face.ImageType = Image::Type::Sliced;
      face.SetBorder(20);
      GameObject* label = GameObject::Create("label", panel);
      label->AddComponent<RectTransform>().Stretch(20, 150, 20, 20);
      label->AddComponent<Text>("Level " + std::to_string(p + 1), 60.0f).SetOutlineWidth(4.0f);
      for (int i = 0; i < kIcons; ++i) {
        GameObject* icon = GameObject::Create("icon", panel);
        // Icons are 100 wide and 130 apart, from 80 for the first to 730 for the sixth, so they
        // never overlap.
        icon->AddComponent<RectTransform>().Place({0.0f, 0.0f}, {80.0f + 130.0f * i, 70.0f}, {100, 100});
        icon->AddComponent<Image>(sprite);
      }
    }
    // These frames take the first-time work, so that the loops measure a screen that is already
    // laid out.
    for (int i = 0; i < 3; ++i) engine.Step(1.0f / 60.0f);
  }

  // Initialised before the constructor's body runs, which adds systems to it at once. The two
  // pointers below are filled in there and refer to things living in this engine.
  Engine engine{EngineSettings{1080, 1920, 160.0f}};
  UISystem* ui = nullptr;
  ScrollRect* scroll = nullptr;
};

void BM_StillInterfaceFrame(benchmark::State& state) {
  Screen screen;
  // Read after the screen is built, so that its construction is not counted. The counter covers
  // the whole process but sees only operator new: memory taken straight from malloc does not show.
  long long before = bench::Allocations();
  for (auto _ : state) screen.engine.Step(1.0f / 60.0f);
  state.counters["elements"] = static_cast<double>(screen.ui->DrawnCount());
  state.counters["allocs/frame"] =
      static_cast<double>(bench::Allocations() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_StillInterfaceFrame);

void BM_ScrollingInterfaceFrame(benchmark::State& state) {
  Screen screen;
  float t = 0.0f;
  long long before = bench::Allocations();
  for (auto _ : state) {
    t += 0.01f;
    // Maps the sine's -1 to 1 onto the scroll range 0 to 1. The first frame gives about 0.505, and
    // one full sweep down and back takes about 628 frames (2 pi / 0.01).
    screen.scroll->SetVerticalNormalizedPosition(0.5f + 0.5f * std::sin(t));
    screen.engine.Step(1.0f / 60.0f);
  }
  state.counters["allocs/frame"] =
      static_cast<double>(bench::Allocations() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ScrollingInterfaceFrame);

void BM_InterfaceRaycast(benchmark::State& state) {
  Screen screen;
  // Kept outside the loop so its storage can be reused between casts. The counter below reports
  // the size left by the last cast.
  std::vector<RaycastResult> hits;
  for (auto _ : state) {
    // No frame is stepped here, so every cast meets the layout left by the constructor's frames.
    screen.ui->RaycastAll({540.0f, 1500.0f}, hits);
    benchmark::DoNotOptimize(hits.data());
  }
  state.counters["hits"] = static_cast<double>(hits.size());
}
BENCHMARK(BM_InterfaceRaycast);

}  // namespace
