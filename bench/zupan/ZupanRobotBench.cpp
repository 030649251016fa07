#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "platform/app/Harness.h"
#include "platform/art/Library.h"
#include "platform/display/Stage.h"
#include "platform/sound/Mixer.h"
#include "src/zupan/ZupanRobotA.h"

namespace {

std::string readText(const char* path) {
    std::string out;
    if (std::FILE* f = std::fopen(path, "rb")) {
        char buf[65536];
        for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) out.append(buf, n);
        std::fclose(f);
    }
    return out;
}

}  // namespace

// One 20 ms tick of the abacus while its hand performs presses: the hand tween's step, the
// pose changes, the pushes with their rod changes and clicks, on an 11-rod abacus.
static void ZupanRobotPressTick(benchmark::State& state) {
    tq::Harness harness(800, 600);
    tq::Mixer::get().useNullDevice();
    auto library = tq::Library::parse(readText(ZUPAN_ART_FILE));
    auto robot = zupan::practice_a::ZupanRobot::create(*library);
    harness.stage().addChild(robot);
    robot->reSet(1, 1, 11);
    robot->setSpeed(0.33);
    long long ticks = 0;
    for (auto _ : state) {
        if (!robot->isMove) {
            robot->setNum(0);
            robot->press(98765, false);
        }
        harness.advance(20);
        ++ticks;
    }
    state.SetItemsProcessed(ticks);
}
BENCHMARK(ZupanRobotPressTick)->Unit(benchmark::kMicrosecond);
