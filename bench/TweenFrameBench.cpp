// Stepping the tweens of a busy board: every bubble nudged by a there-and-back sequence of
// relative moves, plus fades and scale pops, looping so that the set stays the same. The
// allocations counter shows what one steady frame allocates (it should be 0).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "CountingAllocator.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"

namespace {

using namespace engine;

struct Tint {
  Color GetColor() const { return color; }
  void SetColor(Color value) { color = value; }
  Color color;
};

void BM_TweenFrame(benchmark::State& state) {
  const int objects = static_cast<int>(state.range(0));
  Engine engine;
  engine.AddSystem<TweenSystem>();
  std::vector<Tint> tints(static_cast<std::size_t>(objects));
  for (int i = 0; i < objects; ++i) {
    GameObject* obj = GameObject::Create("bubble");
    Vector3 d{0.05f, 0.02f, 0.0f};
    Sequence::Create()
        .Append(Tweens::DOMoveRelative(obj, d, 0.15f).SetEase(Ease::Linear))
        .Append(Tweens::DOMoveRelative(obj, -d, 0.2f).SetEase(Ease::Linear))
        .AppendCallback([] {})
        .SetLoops(-1);
    Tweens::DOFade(tints[static_cast<std::size_t>(i)], 0.0f, 0.5f).SetLoops(-1, LoopType::Yoyo);
    Tweens::DOPunchScale(obj, {0.2f, 0.2f, 0.0f}, 0.3f).SetLoops(-1);
  }
  for (int i = 0; i < 5; ++i) engine.Step(1.0f / 60.0f);  // settle into the steady state
  long long before = bench::Allocations();
  long frames = 0;
  for (auto _ : state) {
    engine.Step(1.0f / 60.0f);
    ++frames;
  }
  state.counters["allocations/frame"] =
      static_cast<double>(bench::Allocations() - before) / static_cast<double>(frames);
  state.counters["tweens"] = engine.GetSystem<TweenSystem>()->ActiveCount();
}
BENCHMARK(BM_TweenFrame)->Arg(100)->Arg(400)->Unit(benchmark::kMicrosecond);

}  // namespace
