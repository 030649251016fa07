// The fixture lesson as it is built and installed (extern_resource/test/lesson.mod with
// lesson_1.mod to lesson_3.mod), loaded as the shell loads a lecture, on the headless stage.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/Harness.h"
#include "platform/art/Library.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/io/Folders.h"
#include "platform/module/Loader.h"
#include "platform/module/ModuleContext.h"
#include "platform/render/Image.h"
#include "platform/sound/Mixer.h"
#include "tests/lessons/LessonModule.h"


namespace fs = std::filesystem;

namespace {

constexpr const char* kLesson = "app:/extern_resource/test/lesson.mod";
constexpr int kSceneFrames[] = {240, 360, 300};
constexpr int kTotalFrames = 900;

class LessonModule : public lessontest::LessonModule {
protected:
    // Plays the lesson until the shown segment is scene `scene` at frame `frame` or later.
    bool playTo(const std::string& scene, int frame) {
        return advanceUntil([&] {
            auto s = segment();
            return s && s->currentSceneName() == scene && s->currentFrame() >= frame;
        }, 1000.0 / 30);
    }
};

TEST_F(LessonModule, SegmentsLoadOneAfterAnotherAsTheSceneListNamesThem) {
    loader->load(kLesson);
    ASSERT_TRUE(advanceUntil([&] { return requests().size() >= 3; }, 10));
    harness.advance(2000);
    EXPECT_EQ(requests(), (std::vector<std::string>{"lesson_1.mod", "lesson_2.mod", "lesson_3.mod"}))
        << "the list names three scenes: no request for a fourth";
    ASSERT_TRUE(bar());
    auto cells = bar()->getChild<tq::DisplayObjectContainer>("m_hit");
    ASSERT_TRUE(cells);
    EXPECT_EQ(cells->numChildren(), 3);
}

TEST_F(LessonModule, PlaybackStartsFiveMillisecondsAfterSegmentOneArrives) {
    loader->load(kLesson);
    // The files are read from the event loop at once: segment 1 arrives at this instant.
    harness.advance(0);
    ASSERT_TRUE(segment()) << "segment 1 never arrived";
    EXPECT_EQ(segment()->currentSceneName(), "1");
    auto playing = [&] { return bar()->getChildByName("btnStop")->visible() && !bar()->getChildByName("btnPlay")->visible(); };
    EXPECT_FALSE(playing());
    harness.advance(4);
    EXPECT_FALSE(playing()) << "4 ms after segment 1 arrived";
    harness.advance(1);
    EXPECT_TRUE(playing()) << "5 ms after segment 1 arrived";
    EXPECT_TRUE(segment()->isPlaying());
}

TEST_F(LessonModule, BarHasACellPerSceneInProportionAndTheLessonsTimes) {
    loader->load(kLesson);
    ASSERT_TRUE(advanceUntil([&] { return segment() != nullptr; }));
    auto cells = bar()->getChild<tq::DisplayObjectContainer>("m_hit");
    ASSERT_EQ(cells->numChildren(), 3);
    double x = 0;
    for (int k = 0; k < 3; ++k) {
        auto cell = cells->getChildAt(k);
        EXPECT_EQ(cell->name(), std::to_string(k + 1));
        EXPECT_NEAR(cell->scaleX(), static_cast<double>(kSceneFrames[k]) / kTotalFrames, 1e-9);
        EXPECT_NEAR(cell->x(), x, 1e-9);
        EXPECT_NEAR(cell->width() / cell->scaleX(), 100, 1) << "a cell is 100 units wide before scaling";
        x += cell->scaleX() * 100;
    }
    EXPECT_EQ(barText("toTime"), "00:30");
    EXPECT_EQ(barText("isTime"), "00:00");
    EXPECT_NEAR(bar()->width(), 600, 1) << "the player scales its bar to 600 wide";
}

TEST_F(LessonModule, PressingACellSeeksIntoItsScene) {
    loader->load(kLesson);
    ASSERT_TRUE(advanceUntil([&] { return segment() != nullptr; }));
    harness.advance(2000);  // every segment has arrived
    auto cell = bar()->getChild<tq::DisplayObjectContainer>("m_hit")->getChildByName("2");
    ASSERT_TRUE(cell);
    const tq::Rectangle box = cell->getBounds(&harness.stage());
    harness.tap(box.x + box.width / 2, box.y + box.height / 2);
    ASSERT_TRUE(segment());
    EXPECT_EQ(segment()->currentSceneName(), "2");
    // Frame int(359 * 0.5) + 1 of scene 2: (240 + 180) / 900 of the lesson's 30 s.
    EXPECT_NEAR(segment()->currentFrame(), 180, 1);
    EXPECT_EQ(barText("isTime"), "00:14");
    // Pointed at, the bar rises to where it rests, the scene's title over the pointer.
    harness.stage().pointerMove(box.x + box.width / 2, box.y + box.height / 2);
    harness.advance(600);
    auto pop = bar()->getChildByName("pop");
    EXPECT_TRUE(pop->visible());
    EXPECT_EQ(std::dynamic_pointer_cast<tq::DisplayObjectContainer>(pop)->getChild<tq::TextField>("txt")->text(), "1 + 3 덧셈");
    ASSERT_TRUE(harness.screenshot((fs::path(::testing::TempDir()) / "lesson-seek.png").string()));
}

TEST_F(LessonModule, TheBarRisesJustAboveTheLessonsBottomEdge) {
    loader->load(kLesson);  // an app: address, as the shell loads a lecture
    ASSERT_TRUE(advanceUntil([&] { return segment() != nullptr; }));
    harness.stage().pointerMove(500, 100);
    harness.advance(600);
    EXPECT_NEAR(bar()->y(), 768, 0.5) << "away from the bottom, the bar hides below the lesson";
    EXPECT_NEAR(bar()->alpha(), 0, 0.01);
    harness.stage().pointerMove(500, 740);
    harness.advance(600);
    EXPECT_NEAR(bar()->y(), 768 - 60, 0.5) << "not over the teacher and the abacus";
    EXPECT_NEAR(bar()->alpha(), 1, 0.01);
    harness.stage().pointerMove(500, 650);
    harness.advance(600);
    EXPECT_NEAR(bar()->y(), 768, 0.5) << "the pointer must come within 20 of where it rests";
}

// The rods of the abacus shown, by the frame each shows: digit d at frame d + 1, loose at 21.
std::vector<int> rodFrames(const tq::DisplayObjectContainer& root) {
    std::vector<int> frames;
    for (int i = 0; i < root.numChildren(); ++i) {
        auto child = std::dynamic_pointer_cast<tq::DisplayObjectContainer>(root.getChildAt(i));
        if (!child) continue;
        auto clip = std::dynamic_pointer_cast<tq::MovieClip>(child);
        if (clip && clip->getChildByName("one4")) frames.push_back(clip->currentFrame());
        else for (int f : rodFrames(*child)) frames.push_back(f);
    }
    return frames;
}

TEST_F(LessonModule, SceneTwosClearingSweepFinishesBeforeTheHandMovesOn) {
    loader->load(kLesson);
    ASSERT_TRUE(playTo("2", 100));
    const std::vector<int> rods = rodFrames(*segment());
    ASSERT_EQ(rods.size(), 4u);
    for (int f : rods) EXPECT_EQ(f, 1) << "every rod cleared to 0, none left tilted";
}

TEST_F(LessonModule, EachSegmentIsItsScenesTimelineWithItsNarration) {
    for (int k = 1; k <= 3; ++k) {
        auto one = std::make_shared<tq::Loader>();
        harness.stage().addChild(one);
        one->load("app:/extern_resource/test/lesson_" + std::to_string(k) + ".mod");
        ASSERT_TRUE(advanceUntil([&] { return one->content() != nullptr; }, 10, 10000)) << "segment " << k;
        auto root = std::dynamic_pointer_cast<tq::MovieClip>(one->content());
        ASSERT_TRUE(root);
        EXPECT_EQ(root->currentSceneName(), std::to_string(k));
        EXPECT_EQ(root->totalFrames(), kSceneFrames[k - 1]);
        EXPECT_NE(one->contentContext()->library()->sound("narration"), nullptr) << "segment " << k;
        EXPECT_EQ(one->contentContext()->width(), 1024);
        one->unloadAndStop();
    }
}

TEST_F(LessonModule, NarrationSpeaksWithThePlayheadAndStopsWithIt) {
    loader->load(kLesson);
    ASSERT_TRUE(playTo("1", 3));
    auto mouth = [&] { return segment()->getChild<tq::MovieClip>("zui")->currentFrame(); };
    // The teacher's mouth follows the sound: closed before the first line, open while it is spoken.
    auto widestUntil = [&](int frame) {
        int widest = 1;
        while (segment()->currentFrame() < frame) {
            harness.advance(1000.0 / 30);
            widest = std::max(widest, mouth());
        }
        return widest;
    };
    EXPECT_EQ(mouth(), 1) << "silent before the first cue";
    EXPECT_GT(widestUntil(60), 5) << "the first line is spoken from its cue";

    auto press = [&](const char* button) {
        const tq::Rectangle box = bar()->getChildByName(button)->getBounds(&harness.stage());
        harness.tap(box.x + box.width / 2, box.y + box.height / 2);
    };
    press("btnStop");
    harness.advance(200);
    EXPECT_EQ(tq::Mixer::get().playingCount(), 0u) << "stopping the lesson stops its narration";
    const int stoppedAt = segment()->currentFrame();
    press("btnPlay");
    EXPECT_GT(widestUntil(stoppedAt + 60), 5) << "playing on speaks on";
}

TEST_F(LessonModule, ASegmentMayWriteItsSceneAtEveryStartAndRemovalStep) {
    loader->load(kLesson);
    auto sceneLines = [&] {
        std::vector<std::string> lines;
        for (const auto& line : harness.trace()) {
            if (line == "3" || line == "3 0") lines.push_back(line);
        }
        return lines;
    };
    ASSERT_TRUE(playTo("3", 5));
    // Taken stopped on arrival; put on the stage, then started by the player.
    EXPECT_EQ(sceneLines(), (std::vector<std::string>{"3 0", "3", "3 0", "3"}));
    const tq::Rectangle box = bar()->getChildByName("btnStop")->getBounds(&harness.stage());
    harness.tap(box.x + box.width / 2, box.y + box.height / 2);
    EXPECT_EQ(sceneLines().back(), "3 0") << "stopping runs the removal step";
}

// The pictures along the lesson: the greeting, scene 2 in the middle of its second press, and
// the problem scene. Saved for looking at; a few points checked.
TEST_F(LessonModule, ScreenshotsAlongTheLesson) {
    loader->load(kLesson);
    struct Shot {
        const char* scene;
        int frame;
        const char* file;
    } shots[] = {{"1", 100, "lesson-greeting.png"}, {"2", 165, "lesson-mid-press.png"}, {"3", 100, "lesson-problem.png"}};
    for (const Shot& shot : shots) {
        ASSERT_TRUE(playTo(shot.scene, shot.frame)) << "the lesson never reached scene " << shot.scene;
        const std::string path = (fs::path(::testing::TempDir()) / shot.file).string();
        ASSERT_TRUE(harness.screenshot(path));
        std::cout << "screenshot: " << path << "\n";
        if (std::string(shot.scene) == "3") {
            auto hands = segment()->getChild<tq::DisplayObjectContainer>("hands");
            ASSERT_TRUE(hands);
            auto pose = hands->getChild<tq::MovieClip>("hand");
            ASSERT_TRUE(pose);
            EXPECT_EQ(pose->currentFrame(), 1) << "a hand placed as art rests in its first pose";
            EXPECT_FALSE(pose->isPlaying());
        }
        if (std::string(shot.scene) != "2") continue;
        const tq::Image image = tq::Image::loadPng(path);
        ASSERT_EQ(image.width(), 1024);
        EXPECT_EQ(image.pixel(700, 100), 0xFF24563Cu) << "the board";
        const std::uint32_t band = image.pixel(60, 645);
        for (int shift : {0, 8, 16}) EXPECT_GE((band >> shift) & 0xFF, 0xF0u) << "the light subtitle band";
        const std::uint32_t bar = image.pixel(300, 715);
        EXPECT_LT(bar & 0xFF, 0x60u) << "the dark seek bar at the bottom";
    }
    // No step of a segment's controller failed on the way (a failing step writes why).
    for (const auto& line : harness.trace()) {
        EXPECT_NE(line.rfind("Main.", 0), 0u) << line;
        EXPECT_NE(line.rfind("ZusanHolder:", 0), 0u) << line;
    }
}

}  // namespace

namespace {
bool shows(const std::shared_ptr<tq::DisplayObjectContainer>& bar, const char* button) {
    return bar && bar->getChildByName(button) && bar->getChildByName(button)->visible();
}
}  // namespace

TEST_F(LessonModule, KeysToggleAndChangeTheVolumeButArrowsSideways) {
    loader->load(kLesson);
    ASSERT_TRUE(playTo("1", 10));
    ASSERT_TRUE(shows(bar(), "btnStop"));
    const int frame = segment()->currentFrame();

    harness.key("LEFT");
    harness.key("RIGHT");
    EXPECT_TRUE(shows(bar(), "btnStop")) << "LEFT and RIGHT do nothing in the lesson player";
    EXPECT_GE(segment()->currentFrame(), frame);

    harness.key("SPACE");
    EXPECT_TRUE(shows(bar(), "btnPlay"));
    const int stoppedAt = segment()->currentFrame();
    harness.advance(500);
    EXPECT_EQ(segment()->currentFrame(), stoppedAt);
    harness.key("SPACE");
    EXPECT_TRUE(shows(bar(), "btnStop"));

    // From 0.8: four steps up reach 1; twenty-five down reach the muted floor.
    for (int n = 0; n < 6; ++n) harness.key("UP");
    EXPECT_DOUBLE_EQ(segment()->volume(), 1);
    for (int n = 0; n < 25; ++n) harness.key("DOWN");
    EXPECT_NEAR(segment()->volume(), 0.0001, 1e-12);
    EXPECT_TRUE(shows(bar(), "btnSvof"));
}

TEST_F(LessonModule, TheCloseNoticeStopsEverythingAndKeysReachNothing) {
    loader->load(kLesson);
    ASSERT_TRUE(playTo("1", 30));
    auto root = player();
    tq::Event closed("ONCLOSED");
    root->dispatchEvent(closed);
    EXPECT_TRUE(harness.traced("PlayMain.Main.hndl_onClosed.0"));
    EXPECT_TRUE(harness.traced("PlayMain.cancelPlay.0"));
    EXPECT_TRUE(shows(bar(), "btnPlay"));
    auto shown = segment();
    const int frame = shown->currentFrame();
    harness.advance(2000);
    EXPECT_EQ(shown->currentFrame(), frame) << "nothing plays after the notice";
    harness.key("SPACE");
    harness.advance(500);
    EXPECT_EQ(shown->currentFrame(), frame) << "keys reach nothing after the notice";

    // The shell's close: nothing of the lesson or its segments runs any more, sound included.
    loader->unloadAndStop();
    harness.advance(2000);
    EXPECT_EQ(tq::Mixer::get().playingCount(), 0u);
}

TEST_F(LessonModule, ReachingTheEndRewindsTheLessonToItsStartStopped) {
    loader->load(kLesson);
    // The last segment stops itself one frame before its end: the lesson waits there.
    ASSERT_TRUE(playTo("3", 299));
    harness.advance(1000);
    EXPECT_EQ(segment()->currentSceneName(), "3");
    EXPECT_TRUE(shows(bar(), "btnStop"));

    // Seeking to the last frame brings the position to the end: the bar stops, the lesson rewinds.
    // (The pointer near the bottom first brings the bar to its resting place.)
    auto zone = bar()->getChild<tq::DisplayObject>("m_hit");
    ASSERT_TRUE(zone);
    const tq::Point below = zone->localToGlobal({50, 0});
    harness.app().stage().pointerMove(below.x, below.y);
    harness.advance(1000);
    const tq::Point margin = zone->localToGlobal({102, 0});
    harness.tap(margin.x, margin.y);
    EXPECT_TRUE(shows(bar(), "btnPlay"));
    EXPECT_EQ(segment()->currentSceneName(), "1");
    EXPECT_EQ(segment()->currentFrame(), 1);
    EXPECT_FALSE(segment()->isPlaying());
}
