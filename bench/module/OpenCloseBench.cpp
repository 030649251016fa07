// Resident memory over many lessons and drills opened and closed in one run, as the shell
// does it (load, play, ONCLOSED, unloadAndStop), beside its floor: the memory after the first
// round. Each lesson plays a few seconds; each drill is played through one whole game, from
// its menu to its end view. Reported as counters, in MB; the time is that of the whole run.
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
#include "platform/display/TextField.h"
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

// What a pupil does in a drill, from the loader: clicks, keys, and answers typed into whatever
// answer field shows until the end view does.
struct Step {
    enum Kind { Click, Key, Wait, Play } kind;
    std::string what;  // a path below the loader, a key name; for Play the end view's path
    double ms = 0;     // Wait: how long; Play: the limit
};

struct Module {
    const char* address;
    tq::LaunchParameters parameters;
    std::vector<Step> game;          // empty for a lesson, which only plays
    std::vector<std::string> fields;  // the answer fields a Play step types into
};

// The shell's lectures and practice drills, with the parameters of their catalog items.
const std::vector<Module>& modules() {
    using S = Step;
    static const std::vector<Module> all = {
        {"extern_resource/lecture_movies/01/000.mod", {}, {}, {}},
        {"resource/images/main_office/fla/hosan_amsan_student.mod",
         {{"pc_div", "4004"}, {"pc_type", "0"}, {"laver", "6"}, {"type", "3"}},
         {{S::Wait, "practice.menu"}, {S::Click, "practice.menu.line0"}, {S::Click, "practice.menu.speed4"},
          {S::Key, "ENTER"}, {S::Key, "ENTER"}, {S::Play, "practice.end", 600000}},
         {"practice.game.daan.Text"}},
        {"extern_resource/lecture_movies/02/001.mod", {}, {}, {}},
        {"resource/images/main_office/fla/flash_amsan_student0.mod",
         {{"pc_div", "7000"}},
         {{S::Wait, "practice.menu"}, {S::Click, "practice.menu.speed9"}, {S::Click, "practice.menu.line0"},
          {S::Key, "ENTER"}, {S::Key, "ENTER"}, {S::Play, "practice.end", 600000}},
         {"practice.game.daan.Text"}},
        {"extern_resource/lecture_movies/03/002.mod", {}, {}, {}},
        {"resource/images/main_office/fla/gugudan_student1.mod",
         {{"pc_div", "1008"}},
         {{S::Wait, "practice.menu"}, {S::Click, "practice.menu.laver5"}, {S::Click, "practice.menu.type2"},
          {S::Click, "practice.menu.next"}, {S::Click, "practice.check.next"}, {S::Play, "practice.end", 600000}},
         {"practice.game.type3.Text3"}},
        {"extern_resource/lecture_movies/04/003.mod", {}, {}, {}},
        {"resource/images/main_office/fla/student_cls0.mod",
         {{"pc_div", "1100"}, {"laver", "1"}},
         {{S::Wait, "practice.check"}, {S::Key, "ENTER"}, {S::Play, "practice.end", 600000}},
         {"practice.game.Text"}},
        {"extern_resource/lecture_movies/05/004.mod", {}, {}, {}},
        {"resource/images/main_office/fla/d_7floor_unjubup0.mod",
         {{"pc_div", "900"}, {"laver", "1"}, {"type", "1"}},
         {{S::Wait, "demo.game"}, {S::Key, "ENTER"}, {S::Wait, "", 2500}, {S::Key, "ENTER"}, {S::Wait, "", 2500},
          {S::Key, "ENTER"}, {S::Wait, "", 2500}, {S::Key, "ENTER"}, {S::Wait, "", 2500}, {S::Key, "ENTER"},
          {S::Wait, "", 2500}, {S::Key, "ENTER"}, {S::Wait, "", 2500}, {S::Key, "ENTER"}, {S::Wait, "", 1000},
          {S::Wait, "demo.game.T4"}},
         {}},
        {"extern_resource/lecture_movies/06/005.mod", {}, {}, {}},
        {"resource/images/main_office/fla/basic_six_steps_hsan_student0.mod",
         {{"pc_div", "1000"}, {"laver", "2"}, {"pc_type", "2"}, {"type", "2"}},
         {{S::Wait, "practice.check"}, {S::Key, "ENTER"}, {S::Play, "practice.end", 600000}},
         {"practice.game.Text"}},
        {"extern_resource/lecture_movies/07/006.mod", {}, {}, {}},
        {"resource/images/main_office/fla/sam_puzzle_cls_student1.mod",
         {{"pc_div", "600"}},
         {{S::Wait, "practice.menu"}, {S::Click, "practice.menu.laver0"}, {S::Key, "ENTER"}, {S::Key, "ENTER"},
          {S::Play, "practice.end", 600000}},
         {}},
    };
    return all;
}

// Whether the object at path (below `from`) is there and shown, with every parent.
bool shown(tq::Harness& harness, const std::string& path, const tq::DisplayObject* from) {
    return harness.stage().shows(harness.find(path, from).get());
}

// Lets time pass until path shows; whether it did within limitMs.
bool waitFor(tq::Harness& harness, const std::string& path, const tq::DisplayObject* from, double limitMs) {
    for (double t = 0; t < limitMs; t += 100) {
        if (shown(harness, path, from)) return true;
        harness.advance(100);
    }
    return shown(harness, path, from);
}

// Plays a game to its end view: every answer field that shows empty gets an answer and Enter.
bool play(tq::Harness& harness, const Module& module, const Step& step, const tq::DisplayObject* from) {
    for (double t = 0; t < step.ms; t += 100) {
        if (shown(harness, step.what, from)) return true;
        for (const std::string& path : module.fields) {
            if (!shown(harness, path, from)) continue;
            auto field = harness.find<tq::TextField>(path, from);
            if (!field || !field->text().empty()) continue;
            harness.type(path, "1", from);
            harness.key("ENTER");
        }
        harness.advance(100);
    }
    return false;
}

bool runGame(tq::Harness& harness, const Module& module, const tq::DisplayObject* from, std::string& failure) {
    for (const Step& step : module.game) {
        bool ok = true;
        switch (step.kind) {
            case Step::Click:
                ok = harness.click(step.what, from);
                harness.advance(100);
                break;
            case Step::Key:
                ok = harness.key(step.what);
                harness.advance(300);
                break;
            case Step::Wait:
                if (step.what.empty()) {
                    harness.advance(step.ms);
                } else {
                    ok = waitFor(harness, step.what, from, 10000);
                }
                break;
            case Step::Play:
                ok = play(harness, module, step, from);
                break;
        }
        if (!ok) {
            failure = std::string(module.address) + ": no " + step.what + " (" + harness.message() + ")";
            return false;
        }
    }
    return true;
}

// Opens a module, plays it (a lesson for `playMs`, a drill through one game), then closes it
// as the shell does.
bool openAndClose(tq::Harness& harness, const Module& module, double playMs, std::string& failure) {
    auto loader = std::make_shared<tq::Loader>();
    bool done = false, failed = false;
    loader->addEventListener(tq::Event::COMPLETE, [&](tq::Event&) { done = true; });
    loader->addEventListener(tq::IOErrorEvent::IO_ERROR, [&](tq::Event&) { done = failed = true; });
    harness.stage().addChild(loader);
    loader->load(module.address, module.parameters);
    for (int i = 0; i < 10000 && !done; ++i) harness.advance(i == 0 ? 0 : 10);
    bool ok = done && !failed;
    if (!ok) failure = std::string("cannot open ") + module.address;
    if (ok && module.game.empty()) harness.advance(playMs);
    if (ok && !module.game.empty()) ok = runGame(harness, module, loader.get(), failure);
    if (auto root = loader->content()) {
        tq::Event closing("ONCLOSED");
        root->dispatchEvent(closing);
    }
    loader->unloadAndStop();
    harness.stage().removeChild(loader.get());
    loader = nullptr;
    harness.advance(100);
    harness.clearTrace();
    return ok;
}

void BM_OpenAndClose10Rounds(benchmark::State& state) {
    const char* install = std::getenv("TQ_INSTALL_DIR");
    tq::Folders::setInstall(install ? install : TQ_BENCH_INSTALL_DIR);
    tq::Mixer::get().useNullDevice();
    tq::Harness harness{1024, 768, 30};
    const auto& all = modules();
    const int rounds = static_cast<int>(state.range(0));
    for (auto _ : state) {
        std::string failure;
        // The floor: the first round, after which everything loaded once per process (fonts,
        // glyph caches, the first of every library) is in.
        double one = 0, first = 0;
        std::vector<double> codes;
        for (int round = 0; round < rounds; ++round) {
            for (const Module& m : all) {
                if (!openAndClose(harness, m, 3000, failure)) {
                    state.SkipWithError(failure.c_str());
                    return;
                }
                if (one == 0) one = residentMB();
            }
            if (round == 0) first = residentMB();
            codes.push_back(static_cast<double>(tq::ModuleCode::openCount()));
        }
        const double after = residentMB();
        state.counters["rss_after_one_MB"] = one;
        state.counters["rss_after_first_round_MB"] = first;
        state.counters["rss_after_last_round_MB"] = after;
        state.counters["growth_MB"] = after - first;
        state.counters["codes_open"] = codes.back();
        state.counters["codes_open_after_first_round"] = codes.front();
    }
}

}  // namespace

BENCHMARK(BM_OpenAndClose10Rounds)->Arg(10)->Unit(benchmark::kSecond)->Iterations(1);
