// Resident memory over many lessons and drills opened and closed in one run, as the shell
// does it (load, play a moment, unloadAndStop), beside its floor: the memory after the first
// of each. Reported as counters, in MB; the time is that of the whole run.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/app/Harness.h"
#include "platform/display/Event.h"
#include "platform/display/Stage.h"
#include "platform/io/Folders.h"
#include "platform/module/IOErrorEvent.h"
#include "platform/module/Loader.h"
#include "platform/module/ModuleCode.h"
#include "platform/sound/Mixer.h"

namespace {

double residentMB() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

struct Module {
    const char* address;
    tq::LaunchParameters parameters;
};

// The shell's lectures and practice drills, as its book list opens them.
const std::vector<Module>& modules() {
    static const std::vector<Module> all = {
        {"extern_resource/lecture_movies/01/000.mod", {}},
        {"resource/images/main_office/fla/hosan_amsan_student.mod",
         {{"pc_div", "4004"}, {"pc_type", "0"}, {"laver", "6"}, {"type", "3"}}},
        {"extern_resource/lecture_movies/02/001.mod", {}},
        {"resource/images/main_office/fla/flash_amsan_student0.mod", {{"pc_div", "7000"}}},
        {"extern_resource/lecture_movies/03/002.mod", {}},
        {"resource/images/main_office/fla/gugudan_student1.mod", {}},
        {"extern_resource/lecture_movies/04/003.mod", {}},
        {"resource/images/main_office/fla/student_cls0.mod", {}},
        {"extern_resource/lecture_movies/05/004.mod", {}},
        {"resource/images/main_office/fla/d_7floor_unjubup0.mod", {}},
        {"extern_resource/lecture_movies/06/005.mod", {}},
        {"resource/images/main_office/fla/basic_six_steps_hsan_student0.mod", {}},
        {"extern_resource/lecture_movies/07/006.mod", {}},
        {"resource/images/main_office/fla/sam_puzzle_cls_student1.mod", {}},
    };
    return all;
}

// Opens a module, lets it play for `playMs`, then closes it as the shell does.
bool openAndClose(tq::Harness& harness, const Module& module, double playMs) {
    auto loader = std::make_shared<tq::Loader>();
    bool done = false, failed = false;
    loader->addEventListener(tq::Event::COMPLETE, [&](tq::Event&) { done = true; });
    loader->addEventListener(tq::IOErrorEvent::IO_ERROR, [&](tq::Event&) { done = failed = true; });
    harness.stage().addChild(loader);
    loader->load(module.address, module.parameters);
    for (int i = 0; i < 10000 && !done; ++i) harness.advance(i == 0 ? 0 : 10);
    harness.advance(playMs);
    loader->unloadAndStop();
    harness.stage().removeChild(loader.get());
    loader = nullptr;
    harness.advance(100);
    harness.clearTrace();
    return done && !failed;
}

void BM_OpenAndClose200(benchmark::State& state) {
    const char* install = std::getenv("TQ_INSTALL_DIR");
    tq::Folders::setInstall(install ? install : TQ_BENCH_INSTALL_DIR);
    tq::Mixer::get().useNullDevice();
    tq::Harness harness{1024, 768, 30};
    const auto& all = modules();
    for (auto _ : state) {
        // The floor: each module opened once, so that everything loaded once per process
        // (fonts, glyph caches, the first of every library) is in.
        double one = 0;
        for (const Module& m : all) {
            if (!openAndClose(harness, m, 2000)) {
                state.SkipWithError((std::string("cannot open ") + m.address).c_str());
                return;
            }
            if (one == 0) one = residentMB();
        }
        const double first = residentMB();
        for (int i = 0; i < 200; ++i) openAndClose(harness, all[i % all.size()], 2000);
        const double after = residentMB();
        state.counters["rss_after_one_MB"] = one;
        state.counters["rss_after_first_MB"] = first;
        state.counters["rss_after_200_MB"] = after;
        state.counters["growth_MB"] = after - first;
        state.counters["codes_open"] = static_cast<double>(tq::ModuleCode::openCount());
    }
}

}  // namespace

BENCHMARK(BM_OpenAndClose200)->Unit(benchmark::kSecond)->Iterations(1);
