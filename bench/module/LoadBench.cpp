// Time from a load request to its completion, for a module whose art file is about 1 MB, and
// for the same code with a tiny art file.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "platform/display/Event.h"
#include "platform/io/Folders.h"
#include "platform/module/IOErrorEvent.h"
#include "platform/module/Loader.h"
#include "platform/sound/Mixer.h"
#include "platform/time/Clock.h"

namespace {

void loadRepeatedly(benchmark::State& state, const char* address) {
    tq::Clock::use(std::make_unique<tq::VirtualClock>());
    tq::Mixer::get().useNullDevice();
    const char* install = std::getenv("TQ_INSTALL_DIR");
    tq::Folders::setInstall(install ? install : TQ_BENCH_INSTALL_DIR);
    auto& clock = static_cast<tq::VirtualClock&>(tq::Clock::get());
    auto loader = std::make_shared<tq::Loader>();
    bool done = false, failed = false;
    loader->addEventListener(tq::Event::COMPLETE, [&](tq::Event&) { done = true; });
    loader->addEventListener(tq::IOErrorEvent::IO_ERROR, [&](tq::Event&) { done = failed = true; });
    for (auto _ : state) {
        done = false;
        loader->load(address);
        // Virtual time does not move: the load's steps are 0 ms timeouts.
        while (!done) clock.advance(0);
        if (failed) {
            state.SkipWithError("the benchmark module did not load");
            break;
        }
        state.PauseTiming();
        loader->unloadAndStop();
        state.ResumeTiming();
    }
}

void BM_LoadBigModule(benchmark::State& state) { loadRepeatedly(state, "resource/bench/big.mod"); }
void BM_LoadSmallModule(benchmark::State& state) { loadRepeatedly(state, "resource/bench/small.mod"); }

}  // namespace

// Every load maps a fresh copy of the module's code for the rest of the process: a fixed,
// modest number of loads.
BENCHMARK(BM_LoadBigModule)->Unit(benchmark::kMillisecond)->Iterations(40);
BENCHMARK(BM_LoadSmallModule)->Unit(benchmark::kMillisecond)->Iterations(40);
