// Drawing the ten puzzles of one game at each level, as the check view does at every start.
// Level 6 keeps about one attempt in 40, so it is the slowest; a set should take well under
// the blink between the start button and the game view (a few milliseconds).
#include <benchmark/benchmark.h>

#include "drills/puzzle/LevelsData.h"

namespace {

void BM_PuzzleSet(benchmark::State& state) {
    const auto level = static_cast<unsigned>(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(puzzle::LevelsData::data(level));
}
BENCHMARK(BM_PuzzleSet)->DenseRange(1, 6)->Unit(benchmark::kMicrosecond);

}  // namespace
