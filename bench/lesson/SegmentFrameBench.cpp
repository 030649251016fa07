// One frame of a playing segment: subtitles, the board, the abacus animating a press and the
// lip-sync sampler running, with the abacus's own 20 ms timers and the mixer's requests due
// along the way. Compare the figure with the 33.3 ms a frame has at 30 frames per second.
#include <benchmark/benchmark.h>

#include "platform/app/Harness.h"
#include "platform/display/Stage.h"
#include "platform/sound/Mixer.h"
#include "src/zupan/ZupanRobot.h"
#include "tests/fixtures/segment/SegmentArt.h"

std::vector<std::vector<int>> SceneText::text = {{}, {5, 200, 400}};
std::vector<std::shared_ptr<SceneTextData>> SceneText::number = {
    nullptr, std::make_shared<SceneTextData>("문제", "1", std::array<std::string, 6>{"12", "-3", "45", "6", "-7", "53"},
                                             std::vector<int>{-1, 0, 1, 2, 3, 4, 5, -1},
                                             std::vector<int>{5, 40, 80, 120, 160, 200, 240, 400})};
std::vector<std::shared_ptr<SceneTextData>> SceneText::wenti = {};
std::vector<std::shared_ptr<SceneZupanData>> SceneText::zupan = {};
std::optional<std::vector<SceneEntry>> SceneText::sceneList = std::vector<SceneEntry>{{"1", 420, "덧셈"}};

static void BM_PlayingSegmentFrame(benchmark::State& state) {
    tq::Harness harness(800, 600, 30);
    auto library = makeSegmentLibrary();
    tq::Mixer::get().useNullDevice();
    auto seg = library->create<lesson::Main>("Seg");
    harness.stage().addChild(seg);
    seg->setIsPlayin(true);
    harness.advance(10 * 1000.0 / 30);
    auto abacus = seg->addZupan();
    for (auto _ : state) {
        if (!abacus->isMove) {
            abacus->setNum(0);
            abacus->press(987);
        }
        if (seg->currentFrame() > 400) seg->gotoAndPlay(10);
        harness.advance(1000.0 / 30);
        abacus->pressEnd();
    }
    state.counters["frame_budget_share"] = benchmark::Counter(
        state.iterations() * (1000.0 / 30) / 1000, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    tq::Mixer::get().stopAll();
}
BENCHMARK(BM_PlayingSegmentFrame)->Unit(benchmark::kMicrosecond);
