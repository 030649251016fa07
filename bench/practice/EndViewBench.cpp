// The end view drawn whole: the board of ten marked rows, the totals and the buttons.
#include <benchmark/benchmark.h>

#include "platform/app/Runtime.h"
#include "platform/display/Stage.h"
#include "platform/io/Folders.h"
#include "platform/render/Renderer.h"
#include "src/student/Main.h"
#include "tests/fixtures/TempDir.h"
#include "tests/student/frame/FrameArt.h"

namespace {

struct MarkedEndView {
    MarkedEndView() {
        tq::Folders::setStorage(dir / "storage");
        tq::Runtime::setServiceAddress("http://127.0.0.1:1");
        practice::Main::URL = "app:/resource/";
        stage->addChild(end);
        nlohmann::json rows = nlohmann::json::array();
        for (int i = 0; i < 10; ++i) rows.push_back({std::to_string(1234 + i * 111), std::to_string(1234 + i * 111 + i % 3)});
        end->setData(rows);
    }
    TempDir dir;
    std::shared_ptr<tq::Stage> stage = tq::Stage::create(1024, 768);
    std::shared_ptr<practice::MenuEnd> end = frameArt()->create<practice::MenuEnd>("MenuEnd10");
};

// The first frame after the marks: every text is laid out.
void BM_EndViewFirstRender(benchmark::State& state) {
    MarkedEndView view;
    for (auto _ : state) {
        tq::Renderer renderer;
        benchmark::DoNotOptimize(renderer.renderStage(*view.stage));
    }
}
BENCHMARK(BM_EndViewFirstRender)->Unit(benchmark::kMillisecond);

// Every frame after it.
void BM_EndViewRender(benchmark::State& state) {
    MarkedEndView view;
    tq::Renderer renderer;
    renderer.renderStage(*view.stage);
    for (auto _ : state) benchmark::DoNotOptimize(renderer.renderStage(*view.stage));
}
BENCHMARK(BM_EndViewRender)->Unit(benchmark::kMillisecond);

}  // namespace
