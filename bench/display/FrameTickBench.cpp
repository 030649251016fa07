#include <benchmark/benchmark.h>

#include <string>

#include "platform/art/Library.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Stage.h"
#include "platform/time/Clock.h"

namespace tq {
namespace {

// A 30-frame clip with nine shapes over three layers: each layer moves its shapes with a new
// keyframe every 10 frames, and one layer swaps its object at frame 16.
std::string art() {
    std::string keys;
    auto layer = [](const std::string& name, const std::string& symbol, bool swap) {
        std::string s = "{\"name\": \"" + name + "\", \"keys\": [";
        for (int k = 0; k < 3; ++k) {
            if (k) s += ",";
            std::string n = swap && k == 2 ? name + "b" : name;
            s += "{\"frame\": " + std::to_string(1 + 10 * k) + ", \"duration\": 10, \"symbol\": \"" + symbol +
                 "\", \"name\": \"" + n + "\", \"x\": " + std::to_string(5 * k) + "}";
        }
        return s + "]}";
    };
    std::string layers;
    for (int i = 0; i < 9; ++i) {
        if (i) layers += ",";
        layers += layer("s" + std::to_string(i), i % 2 ? "Box" : "Dot", i == 4);
    }
    return R"({"symbols": {
      "Dot": {"type": "shape", "shapes": [{"circle": [0, 0, 5], "fill": "#ff0000"}]},
      "Box": {"type": "shape", "shapes": [{"rect": [0, 0, 10, 10], "fill": "#0000ff"}]},
      "Clip": {"frames": 30, "layers": [)" + layers + "]}}}";
}

void BM_FrameTick(benchmark::State& state) {
    Clock::use(std::make_unique<VirtualClock>());
    auto stage = Stage::create(1280, 800);
    auto library = Library::parse(art());
    const int clips = 100;
    int objects = 0;
    for (int i = 0; i < clips; ++i) {
        auto clip = library->create<MovieClip>("Clip");
        clip->setX(i * 12 % 1280);
        stage->addChild(clip);
        objects += 1 + clip->numChildren();
        // One listener per clip, as segment controllers and character clips have.
        clip->addEventListener(Event::ENTER_FRAME, [](Event&) {});
    }
    for (auto _ : state) Stage::tick();
    state.counters["objects"] = objects;
    state.counters["playing"] = clips;
}
BENCHMARK(BM_FrameTick)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tq
