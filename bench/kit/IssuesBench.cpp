#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "src/problem/IssuesFlash.h"

using problem::flash::Issues;

// 1000 problems of one kind, as the check views draw them: five-row mixed digit counts for the
// additions and subtractions, two-digit by one-digit for multiplication and division.
static void NewIssuesThousand(benchmark::State& state) {
    const int kind = static_cast<int>(state.range(0));
    std::mt19937 engine(42);
    Issues::random = [&] { return std::uniform_real_distribution<double>(0, 1)(engine); };
    const std::vector<int> counts = kind <= 3 ? std::vector<int>{2, 1, 3, 1, 2} : std::vector<int>{2, 1};
    for (auto _ : state) {
        auto set = Issues::newIssues(kind, counts, 1000, kind == 1 ? 0 : 2, false, true);
        benchmark::DoNotOptimize(set);
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(NewIssuesThousand)->DenseRange(1, 5)->Unit(benchmark::kMillisecond);
