#include <benchmark/benchmark.h>

#include "platform/app/Harness.h"
#include "platform/art/Library.h"
#include "platform/display/Matrix.h"
#include "platform/display/Stage.h"
#include "platform/io/Files.h"
#include "platform/render/Image.h"
#include "platform/render/Renderer.h"
#include "platform/sound/Mixer.h"
#include "src/student/kit/MyTimerSixStep.h"

// One 30 ms tick of a running clock: the wedge mask drawn again from the time, then the clock
// (dial, masked disc, numbers) drawn into a picture its size, as the window would each tick.
static void ClockDialTick(benchmark::State& state) {
    tq::Harness harness(1024, 768);
    tq::Mixer::get().useNullDevice();
    auto library = tq::Library::parse(tq::readFile(KIT_ART_FILE).value_or(""));
    practice::sixstep::MyTimer::registerClass(*library);
    auto clock = library->create<practice::sixstep::MyTimer>("MyTimer");
    harness.stage().addChild(clock);
    clock->start();
    tq::Renderer renderer;
    tq::Image picture(260, 140);
    tq::Matrix place;
    place.tx = 70;
    place.ty = 70;
    for (auto _ : state) {
        harness.advance(30);
        picture.fill(0xFFFFFFFF);
        renderer.draw(*clock, picture, place);
        benchmark::DoNotOptimize(picture.pixel(100, 50));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(ClockDialTick)->Unit(benchmark::kMicrosecond);
