// The board queries on the tallest boards the game plays: 10 columns by 200 rows, every slot
// taken, 100 calls each (a fixed count, so that callgrind's instructions divide evenly: see
// bench/count_frames.sh). Run: build/bench/BoardQueriesBench
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <vector>

#include "bubbles/Bubble.h"
#include "level/Level.h"
#include "level/LevelUtils.h"

namespace {

using KorrinMirthbay::Bubble;
using KorrinMirthbay::ColorBubbleType;
using KorrinMirthbay::Level;
using KorrinMirthbay::LevelUtils;

class BenchBubble : public Bubble {
public:
  explicit BenchBubble(ColorBubbleType type) : color(type) {}
  std::optional<ColorBubbleType> MatchColor() const override { return color; }
  KorrinMirthbay::PieceKind Kind() const override { return KorrinMirthbay::PieceKind::Plain; }

private:
  ColorBubbleType color;
};

constexpr int kRows = 200;
constexpr int kColumns = 10;

// A full board; `colorOf` picks each slot's colour.
struct Board {
  template <typename ColorOf>
  explicit Board(ColorOf colorOf) : level(kRows, kColumns) {
    for (int r = 0; r < kRows; ++r) {
      for (int c = 0; c < level.RowWidth(r); ++c) {
        pieces.push_back(std::make_unique<BenchBubble>(colorOf(r, c)));
        pieces.back()->Row = r;
        pieces.back()->Column = c;
        level.Tiles[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = pieces.back().get();
      }
    }
  }
  Level level;
  std::vector<std::unique_ptr<BenchBubble>> pieces;
};

// Worst case: the whole board is one group.
void BM_GetMatchesOneColour(benchmark::State& state) {
  Board board([](int, int) { return ColorBubbleType::Red; });
  Bubble* start = board.level.GetTile(kRows - 1, 0);
  for (auto _ : state) benchmark::DoNotOptimize(LevelUtils::GetMatches(board.level, start));
  state.SetItemsProcessed(state.iterations() * static_cast<long>(board.pieces.size()));
}
BENCHMARK(BM_GetMatchesOneColour)->Iterations(100)->Unit(benchmark::kMicrosecond);

// A usual shot: a small group on a board of three-wide colour bands.
void BM_GetMatchesBands(benchmark::State& state) {
  Board board([](int r, int c) { return static_cast<ColorBubbleType>(1 + (r / 2 + c / 3) % 4); });
  Bubble* start = board.level.GetTile(kRows - 1, 4);
  for (auto _ : state) benchmark::DoNotOptimize(LevelUtils::GetMatches(board.level, start));
}
BENCHMARK(BM_GetMatchesBands)->Iterations(100)->Unit(benchmark::kMicrosecond);

// Everything hangs from row 0: the search visits every piece and finds no island.
void BM_FindFloatingIslandsAllHanging(benchmark::State& state) {
  Board board([](int r, int c) { return static_cast<ColorBubbleType>(1 + (r + c) % 6); });
  for (auto _ : state) benchmark::DoNotOptimize(LevelUtils::FindFloatingIslands(board.level));
  state.SetItemsProcessed(state.iterations() * static_cast<long>(board.pieces.size()));
}
BENCHMARK(BM_FindFloatingIslandsAllHanging)->Iterations(100)->Unit(benchmark::kMicrosecond);

// Row 0 cleared: the whole board is one floating island.
void BM_FindFloatingIslandsAllFloating(benchmark::State& state) {
  Board board([](int r, int c) { return static_cast<ColorBubbleType>(1 + (r + c) % 6); });
  for (auto& slot : board.level.Tiles[0]) slot = nullptr;
  for (auto _ : state) benchmark::DoNotOptimize(LevelUtils::FindFloatingIslands(board.level));
  state.SetItemsProcessed(state.iterations() * static_cast<long>(board.pieces.size()));
}
BENCHMARK(BM_FindFloatingIslandsAllFloating)->Iterations(100)->Unit(benchmark::kMicrosecond);

}  // namespace
