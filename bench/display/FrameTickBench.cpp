// One frame tick with many timeline clips playing, with them stopped, and the floors beside
// them: the same clips playing with nothing to place (their layers hold still), the same
// enter-frame listeners on sprites that have no timeline, and a tick with nothing on the stage.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/art/Library.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Stage.h"
#include "platform/time/Clock.h"

namespace tq {
namespace {

// A 30-frame clip with nine shapes on nine layers: each layer moves its shape with a new
// keyframe every 10 frames, and one layer swaps its object at frame 21; or, still, one
// keyframe per layer over all 30 frames.
std::string art(bool still) {
    auto layer = [still](const std::string& name, const std::string& symbol, bool swap) {
        std::string s = "{\"name\": \"" + name + "\", \"keys\": [";
        for (int k = 0; k < (still ? 1 : 3); ++k) {
            if (k) s += ",";
            std::string n = swap && k == 2 ? name + "b" : name;
            s += "{\"frame\": " + std::to_string(1 + 10 * k) + ", \"duration\": " + std::to_string(still ? 30 : 10) + ", \"symbol\": \"" + symbol +
                 "\", \"name\": \"" + n + "\", \"x\": " + std::to_string(5 * k) + "}";
        }
        return s + "]}";
    };
    std::string layers;
    for (int i = 0; i < 9; ++i) {
        if (i) layers += ",";
        layers += layer("s" + std::to_string(i), i % 2 ? "Box" : "Dot", i == 4 && !still);
    }
    return R"({"symbols": {
      "Dot": {"type": "shape", "shapes": [{"circle": [0, 0, 5], "fill": "#ff0000"}]},
      "Box": {"type": "shape", "shapes": [{"rect": [0, 0, 10, 10], "fill": "#0000ff"}]},
      "Clip": {"frames": 30, "layers": [)" + layers + "]}}}";
}

enum class Kind { Playing, Still, Stopped, ListenersOnly, Empty };

void tick(benchmark::State& state, Kind kind) {
    Clock::use(std::make_unique<VirtualClock>());
    auto stage = Stage::create(1280, 800);
    auto library = Library::parse(art(kind == Kind::Still));
    const int count = kind == Kind::Empty ? 0 : static_cast<int>(state.range(0));
    int objects = 0;
    for (int i = 0; i < count; ++i) {
        std::shared_ptr<Sprite> object;
        if (kind == Kind::ListenersOnly) {
            object = std::make_shared<Sprite>();
        } else {
            auto clip = library->create<MovieClip>("Clip");
            if (kind == Kind::Stopped) clip->stop();
            object = clip;
        }
        object->setX(i * 12 % 1280);
        stage->addChild(object);
        objects += 1 + object->numChildren();
        // One listener per playing clip, as segment controllers and character clips have.
        if (kind != Kind::Stopped) object->addEventListener(Event::ENTER_FRAME, [](Event&) {});
    }
    for (auto _ : state) Stage::tick();
    state.counters["objects"] = objects;
}

void BM_TickPlayingClips(benchmark::State& state) { tick(state, Kind::Playing); }
void BM_TickStillClips(benchmark::State& state) { tick(state, Kind::Still); }
void BM_TickStoppedClips(benchmark::State& state) { tick(state, Kind::Stopped); }
void BM_TickListenersWithoutTimelines(benchmark::State& state) { tick(state, Kind::ListenersOnly); }
void BM_TickEmptyStage(benchmark::State& state) { tick(state, Kind::Empty); }

BENCHMARK(BM_TickPlayingClips)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TickStillClips)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TickListenersWithoutTimelines)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TickStoppedClips)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TickEmptyStage)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tq
