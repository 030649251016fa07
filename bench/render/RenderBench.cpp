#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/render/Renderer.h"

namespace {

// A lesson-sized screen: 1280x800, 200 shapes of every kind and `texts` text fields of Korean text.
std::shared_ptr<tq::Stage> busyStage(int texts = 50) {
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
    for (int i = 0; i < texts; ++i) {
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

// A lesson screen: a board of 200 shapes and 15 labels, a talking teacher over it (a face whose
// eyes blink, scaled, and whose mouth changes frame, one drawing swapped for another), and a
// subtitle in its bar below.
struct Lesson {
    std::shared_ptr<tq::Stage> stage = busyStage(15);
    std::shared_ptr<tq::Sprite> mouth = std::make_shared<tq::Sprite>();
    std::vector<std::shared_ptr<tq::Shape>> mouths, eyes;
    std::shared_ptr<tq::TextField> subtitle = std::make_shared<tq::TextField>();
    int frame = 0;

    Lesson() {
        auto face = std::make_shared<tq::Sprite>();
        face->setX(560);
        face->setY(120);
        auto& g = face->graphics();
        g.lineStyle(3, 0x8a5a3a);
        g.beginFill(0xf5d0a9);
        g.drawEllipse(0, 0, 160, 200);
        g.endFill();
        for (double x : {45.0, 115.0}) {
            auto eye = std::make_shared<tq::Shape>();
            eye->graphics().lineStyle(2, 0x222222);
            eye->graphics().beginFill(0xffffff);
            eye->graphics().drawEllipse(-14, -10, 28, 20);
            eye->graphics().beginFill(0x3a2a1a);
            eye->graphics().drawCircle(0, 0, 7);
            eye->setX(x);
            eye->setY(80);
            face->addChild(eye);
            eyes.push_back(eye);
        }
        for (double open : {4.0, 10.0, 16.0}) {
            auto m = std::make_shared<tq::Shape>();
            m->graphics().lineStyle(2, 0x6a1a1a);
            m->graphics().beginFill(0xb03030);
            m->graphics().drawEllipse(-22, -open / 2, 44, open);
            mouths.push_back(m);
        }
        mouth->setX(80);
        mouth->setY(150);
        mouth->addChild(mouths[0]);
        face->addChild(mouth);
        stage->addChild(face);
        auto bar = std::make_shared<tq::Shape>();
        bar->graphics().lineStyle(2, 0xd8c8a0);
        bar->graphics().beginFill(0xfffdf5);
        bar->graphics().drawRoundRect(200, 720, 880, 64, 24);
        stage->addChild(bar);
        subtitle->setSize(28);
        subtitle->setX(240);
        subtitle->setY(730);
        subtitle->setWidth(800);
        subtitle->setHeight(44);
        subtitle->setText("오늘은 주판으로 덧셈을 해 볼까요?");
        stage->addChild(subtitle);
    }

    // One frame of talking: the mouth's next frame, a blink now and then, a new subtitle.
    void talk() {
        ++frame;
        mouth->removeChildAt(0);
        mouth->addChild(mouths[frame % mouths.size()]);
        for (auto& eye : eyes) eye->setScaleY(frame % 4 == 0 ? 0.2 : 1);
        subtitle->setText(frame % 2 ? "선생님과 함께 시작해요." : "오늘은 주판으로 덧셈을 해 볼까요?");
    }
};

constexpr std::uint32_t kBackground = 0xFFFFFFFF;

// Today's window frame: the whole stage drawn into a picture of its own.
void BM_LessonFullRedrawPicture(benchmark::State& state) {
    Lesson lesson;
    tq::Renderer renderer;
    renderer.renderStage(*lesson.stage);
    for (auto _ : state) {
        lesson.talk();
        benchmark::DoNotOptimize(renderer.renderStage(*lesson.stage, 1, kBackground));
    }
}
BENCHMARK(BM_LessonFullRedrawPicture)->Unit(benchmark::kMillisecond);

// The lesson in a 1280 x 800 window, drawn once whole; then each iteration
// drawn again whole or where it changed (after a frame of talking, or none).
void drawInWindow(benchmark::State& state, bool talking, bool whole) {
    Lesson lesson;
    tq::Renderer renderer;
    tq::Image window(1280, 800);
    tq::Matrix toPixels;
    renderer.drawFrame(*lesson.stage, window, toPixels, kBackground, true);
    for (auto _ : state) {
        if (talking) lesson.talk();
        benchmark::DoNotOptimize(renderer.drawFrame(*lesson.stage, window, toPixels, kBackground, whole));
    }
}

// The whole stage drawn into the window's pixels (after a resize, or when much changed).
void BM_LessonFullRedrawWindow(benchmark::State& state) { drawInWindow(state, true, true); }
BENCHMARK(BM_LessonFullRedrawWindow)->Unit(benchmark::kMillisecond);

// A talking frame redrawn where it changed: the mouth, the eyes and the subtitle.
void BM_LessonTalkingFrame(benchmark::State& state) { drawInWindow(state, true, false); }
BENCHMARK(BM_LessonTalkingFrame)->Unit(benchmark::kMillisecond);

// Nothing changed: the tree is compared with the last frame and nothing is drawn.
void BM_LessonStillFrame(benchmark::State& state) { drawInWindow(state, false, false); }
BENCHMARK(BM_LessonStillFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
