#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/render/Renderer.h"

namespace {

// A lesson-sized screen: 1280x800, 200 shapes of every kind and 50 text fields of Korean text.
std::shared_ptr<tq::Stage> busyStage() {
    auto stage = tq::Stage::create(1280, 800);
    for (int i = 0; i < 200; ++i) {
        auto s = std::make_shared<tq::Shape>();
        auto& g = s->graphics();
        g.lineStyle(2, 0x333333);
        g.beginFill(0x102030u * static_cast<unsigned>(i % 7 + 1), 0.8);
        switch (i % 4) {
            case 0: g.drawRect(0, 0, 60, 40); break;
            case 1: g.drawRoundRect(0, 0, 60, 40, 12); break;
            case 2: g.drawCircle(20, 20, 20); break;
            default: g.moveTo(0, 0), g.lineTo(60, 10), g.curveTo(40, 40, 0, 40); break;
        }
        g.endFill();
        s->setX((i % 20) * 63);
        s->setY((i / 20) * 45);
        s->setRotation(i % 3 == 0 ? 15 : 0);
        stage->addChild(s);
    }
    for (int i = 0; i < 50; ++i) {
        auto f = std::make_shared<tq::TextField>();
        f->setSize(18);
        f->setWidth(240);
        f->setHeight(30);
        f->setX((i % 5) * 250);
        f->setY(460 + (i / 5) * 33);
        f->setText("문제 " + std::to_string(i + 1) + ": 주판으로 더하기 " + std::to_string(i * 37));
        stage->addChild(f);
    }
    return stage;
}

// Every frame after the first: the laid-out text is kept.
void BM_RenderStage1280x800(benchmark::State& state) {
    auto stage = busyStage();
    tq::Renderer renderer;
    renderer.renderStage(*stage);
    for (auto _ : state) benchmark::DoNotOptimize(renderer.renderStage(*stage));
}
BENCHMARK(BM_RenderStage1280x800)->Unit(benchmark::kMillisecond);

// The first frame: every text field is laid out.
void BM_RenderStage1280x800FirstFrame(benchmark::State& state) {
    auto stage = busyStage();
    for (auto _ : state) {
        tq::Renderer renderer;
        benchmark::DoNotOptimize(renderer.renderStage(*stage));
    }
}
BENCHMARK(BM_RenderStage1280x800FirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace
