#include <gtest/gtest.h>

#include "DisplayFixture.h"
#include "platform/art/Library.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Shape.h"
#include "platform/display/TextField.h"
#include "platform/module/ModuleScope.h"

namespace tq {
namespace {

// A clip of 10 frames: "dot" on frames 1-4 as one object moving across two keyframes, gone on
// 5-6, a new "dot" on 7-10; "late" from frame 3 on; labels "start" (1) and "back" (7); a
// nested clip "spinner" of 3 frames all the time.
const char* kArt = R"({
  "stage": {"width": 400, "height": 300, "frameRate": 30},
  "symbols": {
    "Dot": {"type": "shape", "shapes": [{"circle": [0, 0, 5], "fill": "#ff0000"}]},
    "Spinner": {"frames": 3},
    "Clip": {
      "scene": "1",
      "labels": {"start": 1, "back": 7},
      "layers": [
        {"name": "dots", "keys": [
          {"frame": 1, "duration": 2, "symbol": "Dot", "name": "dot", "x": 10},
          {"frame": 3, "duration": 2, "symbol": "Dot", "name": "dot", "x": 30},
          {"frame": 5, "duration": 2},
          {"frame": 7, "duration": 4, "symbol": "Dot", "name": "dot", "x": 70}
        ]},
        {"name": "late", "keys": [{"frame": 3, "symbol": "Dot", "name": "late"}]},
        {"name": "spin", "keys": [{"frame": 1, "symbol": "Spinner", "name": "spinner"}]}
      ]
    },
    "Label": {"type": "text", "size": 20, "width": 50, "autoSize": "center"},
    "Sign": {"frames": 5, "layers": [{"name": "label", "keys": [
      {"frame": 1, "duration": 2, "symbol": "Label", "name": "label", "x": 100},
      {"frame": 3, "duration": 2, "symbol": "Label", "name": "label", "x": 140}
    ]}]}
  }
})";

class TimelineTest : public DisplayFixture {
protected:
    void SetUp() override {
        DisplayFixture::SetUp();
        library = Library::parse(kArt);
    }
    std::shared_ptr<MovieClip> clip() { return library->create<MovieClip>("Clip"); }
    std::shared_ptr<Library> library;
};

TEST_F(TimelineTest, ChildrenExistOnlyOnTheFramesThatPlaceThem) {
    auto c = clip();
    c->stop();
    ASSERT_EQ(c->totalFrames(), 10);
    struct {
        int frame;
        bool dot, late;
        double dotX;
    } frames[] = {{1, true, false, 10}, {2, true, false, 10}, {3, true, true, 30}, {4, true, true, 30},
                  {5, false, true, 0},  {6, false, true, 0},  {7, true, true, 70}, {10, true, true, 70}};
    for (auto& f : frames) {
        SCOPED_TRACE(f.frame);
        c->gotoAndStop(f.frame);
        auto dot = c->getChildByName("dot");
        EXPECT_EQ(dot != nullptr, f.dot);
        EXPECT_EQ(c->getChildByName("late") != nullptr, f.late);
        if (dot) { EXPECT_EQ(dot->x(), f.dotX); }
        EXPECT_NE(c->getChildByName("spinner"), nullptr);
    }
}

TEST_F(TimelineTest, OneNameOnConsecutiveKeyframesIsOneObjectAlsoAcrossGotos) {
    auto c = clip();
    c->stop();
    auto first = c->getChildByName("dot");
    auto spinner = c->getChildByName("spinner");
    c->gotoAndStop(4);
    EXPECT_EQ(c->getChildByName("dot"), first);  // moved by its second keyframe, same object
    c->gotoAndStop(2);
    EXPECT_EQ(c->getChildByName("dot"), first);
    c->gotoAndStop("back");
    auto second = c->getChildByName("dot");
    EXPECT_NE(second, first);  // a new span: a new object
    c->gotoAndStop(1);
    EXPECT_NE(c->getChildByName("dot"), first);
    EXPECT_EQ(c->getChildByName("spinner"), spinner);
    // Children keep the layers' order whatever order they appear in.
    EXPECT_LT(c->getChildIndex(c->getChildByName("dot").get()), c->getChildIndex(spinner.get()));
    c->gotoAndStop(3);
    EXPECT_LT(c->getChildIndex(c->getChildByName("late").get()), c->getChildIndex(spinner.get()));
    EXPECT_GT(c->getChildIndex(c->getChildByName("late").get()), c->getChildIndex(c->getChildByName("dot").get()));
}

TEST_F(TimelineTest, AChildRemovedByCodeStaysAwayForTheRestOfItsSpan) {
    auto c = clip();
    c->stop();
    c->removeChild(c->getChildByName("dot").get());  // and nobody keeps it
    c->gotoAndStop(4);
    EXPECT_EQ(c->getChildByName("dot"), nullptr);
    c->gotoAndStop(7);  // a new span places a new one
    EXPECT_NE(c->getChildByName("dot"), nullptr);
}

TEST_F(TimelineTest, AChildMovedByCodeIsNoLongerMovedByItsKeyframes) {
    auto c = clip();
    c->stop();
    auto dot = c->getChildByName("dot");
    dot->setX(222);
    c->gotoAndStop(3);
    EXPECT_EQ(c->getChildByName("dot"), dot);
    EXPECT_EQ(dot->x(), 222);
}

// A centred auto-sized field moves itself as its text grows but stays under the timeline:
// every newly shown frame of its stretch puts the keyframe's place back, also one within the
// same keyframe; showing no new frame (stopped, or a go-to to the frame shown) leaves it.
TEST_F(TimelineTest, AFieldThatMovedItselfIsPutBackByEachNewlyShownFrame) {
    auto c = library->create<MovieClip>("Sign");
    auto label = c->getChild<TextField>("label");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->x(), 100);
    label->setText("안녕하세요 주산");
    const double grown = label->x();
    EXPECT_LT(grown, 100);
    c->gotoAndPlay(1);
    EXPECT_EQ(label->x(), grown);
    Stage::tick();  // frame 2, the same keyframe
    EXPECT_EQ(c->currentFrame(), 2);
    EXPECT_EQ(label->x(), 100);
    c->stop();
    label->setText("안녕하세요 주산 안녕하세요");
    const double stopped = label->x();
    EXPECT_LT(stopped, 100);
    Stage::tick();
    EXPECT_EQ(label->x(), stopped);
    c->gotoAndStop(3);  // the next keyframe of the stretch
    EXPECT_EQ(c->getChild<TextField>("label"), label);
    EXPECT_EQ(label->x(), 140);
    label->setText("주산");
    c->gotoAndStop(4);
    EXPECT_EQ(label->x(), 140);
    label->setText("안녕하세요 주산 안녕하세요 주산");
    c->gotoAndStop(1);  // back, within the stretch
    EXPECT_EQ(c->getChild<TextField>("label"), label);
    EXPECT_EQ(label->x(), 100);
    // Once code places it, no frame moves it again.
    label->setX(20);
    label->setText("주산");
    const double placed = label->x();
    c->gotoAndStop(2);
    c->gotoAndStop(3);
    EXPECT_EQ(label->x(), placed);
}

// A child that code takes out while its keyframe changes, then puts back, is placed again
// by the next frame shown.
TEST_F(TimelineTest, AChildPutBackByCodeTakesTheKeyframeOfTheNextFrameShown) {
    auto c = clip();
    c->stop();
    auto dot = c->getChildByName("dot");
    c->removeChild(dot.get());
    c->gotoAndStop(3);  // its second keyframe, x 30, while it is out
    c->addChild(dot);
    EXPECT_EQ(dot->x(), 10);
    c->gotoAndStop(4);
    EXPECT_EQ(dot->x(), 30);
}

TEST_F(TimelineTest, EachTickAdvancesThenSendsEnterFrameThenRunsNewFrameScripts) {
    auto c = clip();
    auto spinner = c->getChild<MovieClip>("spinner");
    c->addFrameScript(2, [&] { log.push_back("script c" + std::to_string(c->currentFrame())); });
    spinner->addFrameScript(2, [&] { log.push_back("script spinner" + std::to_string(spinner->currentFrame())); });
    c->addEventListener(Event::ENTER_FRAME, [&](Event&) {
        log.push_back("enterFrame c" + std::to_string(c->currentFrame()) + " spinner" + std::to_string(spinner->currentFrame()));
    });
    Stage::tick();
    EXPECT_EQ(log, (std::vector<std::string>{"enterFrame c2 spinner2", "script c2", "script spinner2"}));
    log.clear();
    Stage::tick();  // frame 3 has no script
    EXPECT_EQ(log, (std::vector<std::string>{"enterFrame c3 spinner3"}));
}

TEST_F(TimelineTest, FrameTicksComeAtTheStageFrameRateOnceStarted) {
    auto c = clip();
    stage->setFrameRate(10);
    stage->start();
    clock->advance(1000);
    EXPECT_EQ(c->currentFrame(), 1);  // ten ticks through ten frames: back at the first
    clock->advance(250);
    EXPECT_EQ(c->currentFrame(), 3);
    stage->stopTicking();
    clock->advance(1000);
    EXPECT_EQ(c->currentFrame(), 3);
}

TEST_F(TimelineTest, GotoBuildsTheFrameAndRunsItsScriptBeforeReturning) {
    auto c = clip();
    int ran = 0;
    c->addFrameScript("back", [&] {
        ++ran;
        log.push_back(c->getChildByName("dot") ? "dot present" : "dot missing");
    });
    c->gotoAndStop("back");
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"dot present"}));
    c->gotoAndStop(7);  // already there: the script does not run again
    EXPECT_EQ(ran, 1);
    EXPECT_THROW(c->gotoAndStop("nowhere"), std::invalid_argument);
    EXPECT_EQ(c->currentFrame(), 7);
    c->gotoAndStop(99);  // past the end: the last frame
    EXPECT_EQ(c->currentFrame(), 10);
    c->nextFrame();
    EXPECT_EQ(c->currentFrame(), 10);
    c->prevFrame();
    EXPECT_EQ(c->currentFrame(), 9);
    EXPECT_EQ(c->currentLabel(), "back");
    EXPECT_EQ(c->currentFrameLabel(), "");
    EXPECT_EQ(c->currentSceneName(), "1");
}

TEST_F(TimelineTest, AScriptThatStopsOrJumpsTakesEffectAtOnce) {
    auto c = clip();
    c->addFrameScript(3, [&] { c->gotoAndPlay(8); });
    c->addFrameScript(8, [&] { log.push_back("eight"); });
    c->addFrameScript(9, [&] { c->stop(); });
    for (int i = 0; i < 5; ++i) Stage::tick();
    EXPECT_EQ(log, (std::vector<std::string>{"eight"}));
    EXPECT_EQ(c->currentFrame(), 9);
    EXPECT_FALSE(c->isPlaying());
}

TEST_F(TimelineTest, ClipsStartedStoppedMadeOrLetGoDuringATickFollowTheOrderOfTheTick) {
    auto a = clip();
    auto b = clip();
    b->stop();
    auto dropped = clip();
    std::shared_ptr<MovieClip> made;
    dropped->addFrameScript(2, [&] { log.push_back("dropped ran"); });
    a->addFrameScript(2, [&] {
        log.push_back("a2");
        b->play();  // advances from the next tick on
        made = std::make_shared<MovieClip>();
        made->addFrameScript(1, [&] { log.push_back("made1"); });
    });
    a->addEventListener(Event::ENTER_FRAME, [&](Event&) {
        if (a->currentFrame() == 2) dropped.reset();  // its frame script was due
    });
    Stage::tick();
    EXPECT_EQ(log, (std::vector<std::string>{"a2", "made1"}));
    EXPECT_EQ(b->currentFrame(), 1);
    Stage::tick();
    EXPECT_EQ(b->currentFrame(), 2);
    a->stop();
    b->stop();
    b->gotoAndPlay(5);
    Stage::tick();
    EXPECT_EQ(a->currentFrame(), 3);
    EXPECT_EQ(b->currentFrame(), 6);
    a->play();
    Stage::tick();
    EXPECT_EQ(a->currentFrame(), 4);
}

TEST_F(TimelineTest, ARemovedClipPlaysOnUntilStopped) {
    auto c = clip();
    stage->addChild(c);
    stage->removeChild(c.get());
    Stage::tick();
    Stage::tick();
    EXPECT_EQ(c->currentFrame(), 3);
    c->stop();
    Stage::tick();
    EXPECT_EQ(c->currentFrame(), 3);
}

TEST_F(TimelineTest, AThrowingFrameScriptIsWrittenToTheConsoleAndOthersRun) {
    auto c = clip();
    auto spinner = c->getChild<MovieClip>("spinner");
    c->addFrameScript(2, [] { throw std::runtime_error("frame two broke"); });
    spinner->addFrameScript(2, [&] { log.push_back("spinner ran"); });
    Stage::tick();
    EXPECT_EQ(log, (std::vector<std::string>{"spinner ran"}));
    ASSERT_FALSE(console.empty());
    EXPECT_NE(console.back().find("frame two broke"), std::string::npos);
}

TEST_F(TimelineTest, AStoppedModulesClipsNeitherPlayNorRunScripts) {
    const ModuleId module = ModuleScope::newModule();
    std::shared_ptr<MovieClip> c;
    {
        ModuleScope scope(module);
        c = clip();
        c->addFrameScript(2, [&] { log.push_back("ran"); });
    }
    ModuleScope::stopModule(module);
    Stage::tick();
    EXPECT_EQ(c->currentFrame(), 1);
    EXPECT_TRUE(log.empty());
}

TEST_F(TimelineTest, AClipMadeInCodeRunsItsFirstFrameScriptOnTheNextTick) {
    auto c = std::make_shared<MovieClip>();
    c->addFrameScript(1, [&] { log.push_back("first"); });
    EXPECT_TRUE(log.empty());
    Stage::tick();
    Stage::tick();
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
    EXPECT_EQ(c->totalFrames(), 1);
}

}  // namespace
}  // namespace tq
