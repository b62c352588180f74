// What a text costs when it changes (texts are never rasterised per frame): a reward message
// in the popups' style, Latin (DejaVu alone) against CJK (runs from the fallback font), and
// the first such text of a run, which also opens the faces.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/ui/Font.h"

namespace {

using namespace engine;

Font::Style MessageStyle() {
  Font::Style style;
  style.Bold = true;
  style.PixelSize = 60;
  style.OutlinePixels = 4;
  style.WrapWidth = 800;
  style.LineAlign = Font::Align::Center;
  return style;
}

// Two strings in turn with no cache to speak of, so every render rasterises.
void Rasterise(benchmark::State& state, const char* first, const char* second) {
  Font font;
  font.SetCacheLimit(0);
  const Font::Style style = MessageStyle();
  bool flip = false;
  for (auto _ : state) {
    auto rendered = font.Render(flip ? first : second, style);
    benchmark::DoNotOptimize(rendered.get());
    flip = !flip;
  }
  state.counters["rasterised"] = static_cast<double>(font.RenderCount());
}

void BM_RasteriseLatinMessage(benchmark::State& state) { Rasterise(state, "Coins granted!", "Lives granted!"); }
BENCHMARK(BM_RasteriseLatinMessage);

void BM_RasteriseCjkMessage(benchmark::State& state) { Rasterise(state, "获得金币！", "获得体力！"); }
BENCHMARK(BM_RasteriseCjkMessage);

void FirstText(benchmark::State& state, const char* text) {
  const Font::Style style = MessageStyle();
  for (auto _ : state) {
    Font font;
    auto rendered = font.Render(text, style);
    benchmark::DoNotOptimize(rendered.get());
  }
}

void BM_FirstLatinText(benchmark::State& state) { FirstText(state, "Coins granted!"); }
BENCHMARK(BM_FirstLatinText);

void BM_FirstCjkText(benchmark::State& state) { FirstText(state, "获得金币！"); }
BENCHMARK(BM_FirstCjkText);

}  // namespace
