// The calculation drills' logic per frame while a problem is read or shown, and drawing a
// problem set. Each game view is built in-process from its module's merged art, the built
// dictation voice module reading; one iteration is one frame of virtual time (33 ms).
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <sstream>

#include "platform/art/Library.h"
#include "platform/display/Stage.h"
#include "platform/io/Folders.h"
#include "platform/module/Loader.h"
#include "platform/sound/Mixer.h"
#include "platform/time/Clock.h"
#include "src/problem/Data.h"
#include "src/problem/speech/DictationReader.h"
#include "src/problem/speech/VoiceRoot.h"
#include "src/student/Main.h"
#include "src/student/calccommon/Draw.h"
#include "src/student/flash/Game.h"
#include "src/student/flash/GirlHead.h"
#include "src/student/hosan/Game.h"
#include "src/student/kit/KitClasses.h"
#include "src/student/kit/MyTimerCalc.h"
#include "src/student/kit/MyTimerFlash.h"
#include "src/student/kit/MyTimerSixStep.h"
#include "src/student/sixstep/Game.h"
#include "src/student/sixstep/LevelsData.h"
#include "src/student/sixstep/MenuCheck.h"
#include "src/zupan/ZupanRobotA.h"

namespace {

using practice::Data;

// The cast is unchecked, so this may be called only once a World has installed its VirtualClock.
tq::VirtualClock& clock() { return static_cast<tq::VirtualClock&>(tq::Clock::get()); }

// What a game view needs around it: virtual time, a stage and the voice reader. Each game
// benchmark declares its World first, so the locals made after it, the library and the game
// pointer, are released before the voice module is unloaded.
struct World {
    World() {
        // Comes first, so that the loader and the views made later find virtual time, which moves
        // only when advance is called.
        tq::Clock::use(std::make_unique<tq::VirtualClock>());
        tq::Mixer::get().closeDevice();
        tq::Folders::setInstall(INSTALL_DIR);
        stage = tq::Stage::create(1024, 768);
        // The child callback is static and outlives this object, so it gets a do-nothing function
        // here and is cleared again in the destructor.
        practice::Main::child = [](const std::string&, const nlohmann::json&) {};
        loader = std::make_shared<tq::Loader>();
        loader->load("app:/resource/images/main_office/fla/voice.mod");
        // Lets at most 1000 steps of 10 ms pass, 10 s of virtual time, and stops as soon as the
        // module's content is there.
        for (int i = 0; i < 1000 && !loader->content(); ++i) clock().advance(10);
        auto root = std::dynamic_pointer_cast<speech::VoiceRoot>(loader->content());
        // Stays null when the content is absent or of another type. Otherwise it is a borrowed
        // pointer, to be used only while the loader keeps the module.
        reader = root ? dynamic_cast<speech::DictationReader*>(root->sound()) : nullptr;
    }
    ~World() {
        practice::Main::child = nullptr;
        loader->unloadAndStop();
    }
    // A file that cannot be opened reads as empty text, and the kit classes are registered only if
    // the parse gives a library.
    static std::shared_ptr<tq::Library> art(const char* file) {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        auto lib = tq::Library::parse(text.str());
        if (lib) practice::registerKitClasses(*lib);
        return lib;
    }
    std::shared_ptr<tq::Stage> stage;
    std::shared_ptr<tq::Loader> loader;
    speech::DictationReader* reader = nullptr;
};

// Runs frames of a game until its set is over, then starts it again.
template <class Restart>
void frames(benchmark::State& state, Restart restart) {
    // The first set starts outside the timed loop. Later restarts are timed, one in every 600
    // frames, which is 19.8 s of virtual time at 33 ms each.
    restart();
    int n = 0;
    for (auto _ : state) {
        clock().advance(33);
        if (++n % 600 == 0) restart();
    }
}

void BM_SixStepGameFrame(benchmark::State& state) {
    World w;
    auto lib = World::art(SIXSTEP_ART);
    // Classes are bound to the library before create, which needs them to build the game and its
    // parts.
    practice::sixstep::MyTimer::registerClass(*lib);
    zupan::practice_a::ZupanRobot::registerClasses(*lib);
    lib->registerClass<sixstep::Game>("sixstepGame");
    sixstep::LevelsData::setMent(false);
    auto game = lib->create<sixstep::Game>("sixstepGame");
    w.stage->addChild(game);
    game->init(w.reader);
    // These settings are static and carry over between benchmarks, so each one sets its own before
    // the first setData.
    Data::newType = 2, Data::line = 4, Data::speed = 7, Data::all = 10, Data::time = 420, Data::laver = {4};
    frames(state, [&] {
        auto set = sixstep::LevelsData::data(4);
        // Works on a copy cut to ten problems, to agree with Data::all; a shorter pool would be
        // filled up with default entries.
        set.resize(10);
        game->setData(set);
    });
    game->cancelPlay();
}
BENCHMARK(BM_SixStepGameFrame);

void BM_FlashGameFrame(benchmark::State& state) {
    World w;
    auto lib = World::art(FLASH_ART);
    practice::flash::MyTimer::registerClass(*lib);
    lib->registerClass<flash::GirlHead>("여자아이머리_12");
    lib->registerClass<flash::Game>("flashGame");
    auto game = lib->create<flash::Game>("flashGame");
    w.stage->addChild(game);
    game->init(w.reader, lib);
    // Five digit counts, one for each of the five lines.
    Data::line = 5, Data::speed = 0.5, Data::all = 10, Data::time = 120, Data::stop_play = 0, Data::laver = {2, 3, 2, 3, 2};
    frames(state, [&] {
        // The running set is cancelled before the next is handed over. This also happens on the
        // first restart, when nothing has been set yet.
        game->cancelPlay();
        game->setData(calc::drawProblems(3, Data::laver, 10));
    });
    game->cancelPlay();
}
BENCHMARK(BM_FlashGameFrame);

void BM_HosanGameFrame(benchmark::State& state) {
    World w;
    auto lib = World::art(HOSAN_ART);
    practice::calc::MyTimer::registerClass(*lib);
    zupan::practice_a::ZupanRobot::registerClasses(*lib);
    lib->registerClass<hosan::Game>("hosanGame");
    auto game = lib->create<hosan::Game>("hosanGame");
    w.stage->addChild(game);
    game->init(w.reader);
    Data::line = 5, Data::speed = 3, Data::all = 10, Data::time = 0, Data::ment = true, Data::laver = {3, 4, 3, 4, 3};
    frames(state, [&] { game->setData(calc::drawProblems(3, Data::laver, 10)); });
    game->cancelPlay();
}
BENCHMARK(BM_HosanGameFrame);

// What a check view's start button costs: a six-step set from the pool, and a generated set.
void BM_SixStepDrawSet(benchmark::State& state) {
    sixstep::LevelsData::setMent(false);
    Data::all = 10, Data::laver = {static_cast<int>(state.range(0))};
    // Built once outside the loop, so that only draw is timed; no World is needed, as nothing is
    // shown or read aloud.
    auto check = std::make_shared<sixstep::MenuCheck>();
    for (auto _ : state) benchmark::DoNotOptimize(check->draw());
}
BENCHMARK(BM_SixStepDrawSet)->DenseRange(1, 6);

void BM_GeneratedSet(benchmark::State& state) {
    // The digit counts are worked out once, so each iteration times only the drawing of 20
    // problems.
    const auto counts = calc::digitCounts(67, static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(calc::drawProblems(3, counts, 20));
}
BENCHMARK(BM_GeneratedSet)->Arg(5)->Arg(10);

}  // namespace
