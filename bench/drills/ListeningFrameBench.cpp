// One frame of the times-table drill's listening course while a table is recited: the frame
// tick (the line highlight, the big animated line, the voice's timers) and the stage drawn. At
// 30 frames a second a frame has 33 ms.
#include <benchmark/benchmark.h>

#include "platform/app/Harness.h"
#include "platform/display/Stage.h"
#include "platform/io/Folders.h"
#include "platform/module/Loader.h"
#include "platform/render/Renderer.h"
#include "platform/sound/Mixer.h"

namespace {

void BM_ListeningCourseFrame(benchmark::State& state) {
    tq::Folders::setInstall(TQ_INSTALL_TREE_DIR);
    tq::Mixer::get().useNullDevice();
    constexpr double kFrame = 1000.0 / 30;
    tq::Harness harness(1024, 768, 30);
    auto drill = std::make_shared<tq::Loader>();
    harness.stage().addChild(drill);
    drill->load("app:/resource/images/main_office/fla/gugudan_student1.mod");
    const std::string p = "practice.";
    for (int i = 0; i < 300 && !harness.find(p + "menu", drill.get()); ++i) harness.advance(20);
    harness.click(p + "menu.laver7", drill.get());
    harness.click(p + "menu.type1", drill.get());
    harness.click(p + "menu.next", drill.get());
    harness.click(p + "check.next", drill.get());
    harness.advance(1500);
    if (!harness.find(p + "game.type2.l1", drill.get())) state.SkipWithError("the listening view did not open");
    tq::Renderer renderer;
    for (auto _ : state) {
        harness.advance(kFrame);
        benchmark::DoNotOptimize(renderer.renderStage(harness.stage()));
    }
    drill->unloadAndStop();
}
BENCHMARK(BM_ListeningCourseFrame)->Unit(benchmark::kMillisecond);

}  // namespace
