// A whole lesson build played headless on the virtual clock, as the scenario runner and the
// tests play it: the basic-4 lesson's catalog build (05/004) from its first frame to its end
// stop. The counter is virtual seconds played per real second; a 20-minute lesson should take
// under 20 s (a figure of 60 or more).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>

#include "platform/app/Harness.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Stage.h"
#include "platform/io/Folders.h"
#include "platform/module/Loader.h"
#include "platform/sound/Mixer.h"

namespace {

std::shared_ptr<tq::MovieClip> shownSegment(const tq::Loader& lesson) {
    auto root = std::dynamic_pointer_cast<tq::DisplayObjectContainer>(lesson.content());
    auto mc = root ? root->getChild<tq::DisplayObjectContainer>("mc") : nullptr;
    if (!mc || mc->numChildren() == 0) return nullptr;
    return std::dynamic_pointer_cast<tq::MovieClip>(mc->getChildAt(0));
}

void BM_Basic4LessonPlayedWhole(benchmark::State& state) {
    tq::Folders::setInstall(TQ_INSTALL_TREE_DIR);
    tq::Mixer::get().useNullDevice();
    constexpr double kFrame = 1000.0 / 30;
    double virtualMs = 0;
    for (auto _ : state) {
        tq::Harness harness(1024, 768, 30);
        auto lesson = std::make_shared<tq::Loader>();
        harness.stage().addChild(lesson);
        lesson->load("app:/extern_resource/lecture_movies/05/004.mod");
        for (int tick = 0; tick < 40000; ++tick) {
            harness.advance(kFrame);
            virtualMs += kFrame;
            auto s = shownSegment(*lesson);
            if (s && s->currentSceneName() == "16" && s->currentFrame() == 1111) break;
        }
        lesson->unloadAndStop();
    }
    state.counters["virtual_s_per_s"] = benchmark::Counter(virtualMs / 1000, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Basic4LessonPlayedWhole)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace
