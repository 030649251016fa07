// A seek in the longest lesson (07/006), as the pupil makes it on the seek bar: the press on
// another scene's cell, and the first frame of that scene's segment with its narration started
// from there (its recording opened and decoded up to the frame). Real time per seek; drawing
// the frame is bench/render's part.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/app/Harness.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Stage.h"
#include "platform/io/Folders.h"
#include "platform/module/Loader.h"
#include "platform/sound/Mixer.h"

namespace {

std::shared_ptr<tq::DisplayObjectContainer> part(const tq::Loader& lesson, int child) {
    auto root = std::dynamic_pointer_cast<tq::DisplayObjectContainer>(lesson.content());
    if (!root || root->numChildren() < 2) return nullptr;
    return std::dynamic_pointer_cast<tq::DisplayObjectContainer>(root->getChildAt(child));
}

void BM_SeekToAnotherScene(benchmark::State& state) {
    tq::Folders::setInstall(TQ_INSTALL_TREE_DIR);
    tq::Mixer::get().useNullDevice();
    tq::Harness harness(1024, 768, 30);
    auto lesson = std::make_shared<tq::Loader>();
    harness.stage().addChild(lesson);
    lesson->load("app:/extern_resource/lecture_movies/07/006.mod");
    harness.advance(15000);  // every segment arrives, the first scene plays
    auto bar = part(*lesson, 1);
    auto cells = bar ? bar->getChild<tq::DisplayObjectContainer>("m_hit") : nullptr;
    if (!cells || cells->numChildren() < 4) {
        state.SkipWithError("the lesson did not open");
        return;
    }
    auto press = [&](const std::string& scene) {
        auto cell = cells->getChildByName(scene);
        const tq::Rectangle box = cell->getBounds(&harness.stage());
        harness.tap(box.x + box.width * 0.3, box.y + box.height / 2);
    };
    press("2");  // brings the bar up
    harness.advance(500);
    auto sequencer = part(*lesson, 0);
    auto shown = [&] { return sequencer->numChildren() ? sequencer->getChildAt(0).get() : nullptr; };
    int k = 0, switched = 0;
    for (auto _ : state) {
        const auto* before = shown();
        press(std::to_string(2 + k++ % (cells->numChildren() - 2)));
        harness.advance(1000.0 / 30);
        state.PauseTiming();
        switched += shown() != before;
        harness.advance(300);
        state.ResumeTiming();
    }
    state.counters["segments_switched"] = switched;
    lesson->unloadAndStop();
}
BENCHMARK(BM_SeekToAnotherScene)->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime();

}  // namespace
