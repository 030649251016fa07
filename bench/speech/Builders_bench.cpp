// Building the cue sequences of a problem set, as the dictation hosts do when a set starts.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "src/problem/speech/voice/Reading.h"

namespace {

// Six-step problems: four single-digit rows whose running value stays between 0 and 39.
std::vector<std::vector<int>> sixStepProblems(int count) {
    std::uint32_t seed = 12345;
    // The fixed seed and the wrapping 32-bit arithmetic give the same problems on every run, so
    // timings of different builds can be compared.
    auto next = [&] { return seed = seed * 1664525u + 1013904223u; };
    std::vector<std::vector<int>> out;
    while (static_cast<int>(out.size()) < count) {
        std::vector<int> rows;
        int sum = 0;
        while (rows.size() < 4) {
            // The generator's upper 16 bits, 0 to 65535, are brought down to -9 to 9: 65535 % 19
            // is 4, which gives -5.
            int v = static_cast<int>(next() >> 16) % 19 - 9;
            // A refused draw uses up no row. From a sum of 0 the digits 1 to 9 remain possible, so
            // the first row is positive.
            if (v == 0 || sum + v < 0 || sum + v > 39) continue;
            rows.push_back(v);
            sum += v;
        }
        out.push_back(rows);
    }
    return out;
}

// The problems are made before the timed loop, so the measure covers the cue building without the
// random draws.
void buildSets(benchmark::State& state, bool guided) {
    speech::voice::Reading reader;
    const auto problems = sixStepProblems(1000);
    for (auto _ : state) {
        std::size_t cues = 0;
        for (std::size_t p = 0; p < problems.size(); ++p) {
            const auto& rows = problems[p];
            const int n = static_cast<int>(rows.size());
            for (int r = 0; r < n; ++r) {
                auto seq = guided ? reader.getSoundHelp(static_cast<int>(p % 20), rows[static_cast<std::size_t>(r)], 6, r, n)
                                  : reader.getSound(static_cast<int>(p % 20), rows[static_cast<std::size_t>(r)], 6, r, n);
                cues += seq.size();
                benchmark::DoNotOptimize(seq.data());
            }
        }
        benchmark::DoNotOptimize(cues);
    }
    // Items are problems, not rows: one iteration builds 4 x 1000 = 4000 sequences but counts
    // 1000.
    state.SetItemsProcessed(state.iterations() * 1000);
}

void BM_SixStepRows1000(benchmark::State& state) { buildSets(state, false); }
void BM_SixStepGuidedRows1000(benchmark::State& state) { buildSets(state, true); }

BENCHMARK(BM_SixStepRows1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SixStepGuidedRows1000)->Unit(benchmark::kMillisecond);

}  // namespace
