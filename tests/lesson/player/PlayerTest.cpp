/*
 * Plays a lesson of two short scenes on a simulated stage and checks that the scene clips and the
 * seek bar agree on scene, frame, time and volume. The fixture builds the segments and the bar
 * from one art description; startBar() hands both segments to the clips before it starts the bar
 * on them. Tests then play, seek, click or press keys, let frames pass, and read the state back
 * from the clips, the segments and the bar's text fields. The scene table and the art libraries
 * are static and shared, so the fixture sets the libraries before it creates a clip.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/app/Harness.h"
#include "platform/art/Library.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "src/Main.h"
#include "src/com/PlayMain.h"
#include "src/com/Player.h"
#include "src/com/SceneClips.h"
#include "src/event/lesson/Keyboarder.h"

// Two segments of a lesson (90 and 60 frames) and a bare seek bar, in one library.
std::vector<std::vector<int>> SceneText::text = {};
// Static members need a definition somewhere in the linked program, and this test supplies its
// own. The tables stay empty because the tests here check scenes, frames and the bar, not what a
// scene displays.
std::vector<std::shared_ptr<SceneTextData>> SceneText::number = {};
std::vector<std::shared_ptr<SceneTextData>> SceneText::wenti = {};
std::vector<std::shared_ptr<SceneZupanData>> SceneText::zupan = {};
// Names and lengths repeat the "scene" and "frames" of Seg1 and Seg2 in kArt and must change
// together with them. The sum of 150 frames is the base for the cell widths and for the total time
// of 5 seconds.
std::optional<std::vector<SceneEntry>> SceneText::sceneList =
    std::vector<SceneEntry>{{"1", 90, "인사말"}, {"2", 60, "덧셈"}};

namespace {

// The children's names are what the tests click and read, so renaming one here breaks them. Hit is
// 100 units wide, which makes positions inside m_hit read as percentages of the lesson: scene 1
// covers 0 to 60 and scene 2 covers 60 to 100.
constexpr const char* kArt = R"({
  "stage": {"width": 800, "height": 600, "frameRate": 30},
  "symbols": {
    "Seg1": {"class": "Segment", "scene": "1", "frames": 90},
    "Seg2": {"class": "Segment", "scene": "2", "frames": 60},
    "Hit": {"type": "clip", "layers": [{"keys": [{"frame": 1, "shape": [{"rect": [0, -6, 100, 12], "fill": "#cccccc"}]}]}]},
    "Btn": {"type": "button", "up": {"type": "shape", "shapes": [{"rect": [0, 0, 30, 30], "fill": "#3366cc"}]}},
    "Field": {"type": "text", "width": 60, "height": 24},
    "Layer": {"type": "clip"},
    "Pop": {"type": "clip", "layers": [
      {"keys": [{"frame": 1, "shape": [{"rect": [0, 0, 10, 20], "fill": "#ffffff"}], "name": "bg"}]},
      {"keys": [{"frame": 1, "symbol": "Field", "name": "txt"}]}]},
    "Player": {"class": "Player", "layers": [
      {"keys": [{"frame": 1, "symbol": "Btn", "name": "btnPlay", "x": 0, "y": 10}]},
      {"keys": [{"frame": 1, "symbol": "Btn", "name": "btnStop", "x": 0, "y": 0}]},
      {"keys": [{"frame": 1, "symbol": "Btn", "name": "btnSvon", "x": 620, "y": 0}]},
      {"keys": [{"frame": 1, "symbol": "Btn", "name": "btnSvof", "x": 620, "y": 0}]},
      {"keys": [{"frame": 1, "symbol": "Field", "name": "isTime", "x": 40}]},
      {"keys": [{"frame": 1, "symbol": "Field", "name": "toTime", "x": 560}]},
      {"keys": [{"frame": 1, "symbol": "Layer", "name": "lo_bg", "x": 100, "y": 20}]},
      {"keys": [{"frame": 1, "symbol": "Layer", "name": "m_bg", "x": 100, "y": 20}]},
      {"keys": [{"frame": 1, "symbol": "Layer", "name": "m_hit", "x": 100, "y": 20}]},
      {"keys": [{"frame": 1, "symbol": "Layer", "name": "m_ico", "x": 100, "y": 20}]},
      {"keys": [{"frame": 1, "symbol": "Layer", "name": "s_bg", "x": 660, "y": 20}]},
      {"keys": [{"frame": 1, "symbol": "Layer", "name": "s_hit", "x": 660, "y": 20}]},
      {"keys": [{"frame": 1, "symbol": "Layer", "name": "s_ico", "x": 660, "y": 20}]},
      {"keys": [{"frame": 1, "symbol": "Pop", "name": "pop", "y": -30}]}]}
  }
})";

class PlayerFixture : public ::testing::Test {
protected:
    // The classes are registered before create() runs, so that "Segment" and "Player" symbols come
    // out as those types. GoogleTest builds a new fixture for each test, so the static library
    // pointers are replaced each time and no clip is carried over from the test before.
    PlayerFixture() {
        library = tq::Library::parse(kArt);
        library->registerClass<lesson::TableListMain>("Segment");
        library->registerClass<lesson::Player>("Player");
        lesson::Main::artLibrary = library;
        lesson::Player::artLibrary = library;
        seg1 = library->create<lesson::Main>("Seg1");
        seg2 = library->create<lesson::Main>("Seg2");
        mc = std::make_shared<lesson::SceneClips>();
        harness.stage().addChild(mc);
    }

    // The two segments arrive and the bar starts on them, stopped.
    std::shared_ptr<lesson::Player> startBar() {
        // Indexes count from 0 while scene names count from 1. EXPECT is used because the ASSERT
        // macros cannot stand in a function that returns a value.
        EXPECT_TRUE(mc->addScene(seg1, 0));
        EXPECT_TRUE(mc->addScene(seg2, 1));
        auto bar = library->create<lesson::Player>("Player");
        bar->setup();
        bar->setY(500);
        harness.stage().addChild(bar);
        bar->start(mc, [](lesson::SceneClips& s) { s.endFrame(); });
        return bar;
    }

    // The name must be that of a text child of Player in kArt, such as "isTime" or "toTime".
    std::string text(lesson::Player& bar, const char* name) { return bar.getChild<tq::TextField>(name)->text(); }
    // The harness runs at 50 frames a second, so a frame takes 1000 / 50 = 20 ms. This is apart
    // from the 30 a second by which the bar turns frames into time.
    void frames(int n) { harness.advance(n * 20.0); }

    // Declared first, so it exists before the constructor's body uses the stage and is destroyed
    // after the fixture's own pointers to the clips.
    tq::Harness harness{800, 600, 50};
    std::shared_ptr<tq::Library> library;
    std::shared_ptr<lesson::Main> seg1, seg2;
    std::shared_ptr<lesson::SceneClips> mc;
};

}  // namespace

// The address is split at its slashes first, then the last part is decoded, cut at its last dot
// and given an underscore. A dot in a folder such as "v1.2" therefore has no effect, and a name
// without a dot is kept whole.
TEST(PlayMainPrefix, TheDecodedFileNameUpToItsLastDot) {
    struct Case { const char* address; const char* prefix; } cases[] = {
        {"app:/extern_resource/lecture_movies/01/004.mod", "004_"},
        {"app:/extern_resource/%EA%B0%95%EC%9D%98/%EB%8D%A7%EC%85%88.mod", "덧셈_"},
        {"app:/extern_resource/v1.2/lesson.final.mod", "lesson.final_"},
        {"app:/extern_resource/a%2Fb.mod", "a%2Fb_"},  // an escaped slash is no folder
        {"004", "004_"},
    };
    for (auto c : cases) EXPECT_EQ(lesson::PlayMain::segmentPrefix(c.address), c.prefix) << c.address;
}

// 1197 seconds are 19 * 60 + 57. Minutes are not turned into hours: 6000 seconds give "100:00",
// with a third digit.
TEST(PlayerTime, MinutesAndSecondsWithTwoDigits) {
    struct Case { int seconds; const char* text; } cases[] = {
        {0, "00:00"}, {1197, "19:57"}, {598, "09:58"}, {59, "00:59"}, {6000, "100:00"}};
    for (auto c : cases) EXPECT_EQ(lesson::Player::timeTxt(c.seconds), c.text);
}

TEST_F(PlayerFixture, SegmentOneBecomesTheOnlyChildStoppedAndTheLaterOnesWait) {
    ASSERT_TRUE(mc->addScene(seg1, 0));
    EXPECT_EQ(mc->numChildren(), 1);
    EXPECT_EQ(mc->getChildAt(0), seg1);
    EXPECT_FALSE(seg1->isPlaying());
    EXPECT_FALSE(seg1->isPlayin());
    // The total is already 90 + 60 with just the first segment added, because it comes from the
    // scene list and not from the segments that have arrived.
    EXPECT_EQ(mc->totalFrames, 150);
    ASSERT_TRUE(mc->addScene(seg2, 1));
    EXPECT_EQ(mc->numChildren(), 1) << "a later segment is kept, not shown";
    EXPECT_FALSE(mc->addScene(seg2, 5)) << "no scene 6 in the list";
}

// A scene starts on frame 1, so 89 steps bring scene 1 to frame 90, where scene 2 takes over at
// its own frame 1. Another 59 steps bring that one to frame 60, and the lesson goes back to scene
// 1, stopped, with a single call of rewound.
TEST_F(PlayerFixture, EndHookPlaysTheNextSceneThenRewindsStopped) {
    auto bar = startBar();
    int rewinds = 0;
    mc->rewound = [&] { ++rewinds; };
    bar->play_stop(true);
    frames(89);  // scene 1 reaches its last frame and hands over
    EXPECT_EQ(mc->currentScene()->name, "2");
    EXPECT_EQ(mc->getChildAt(0), seg2);
    EXPECT_EQ(mc->numChildren(), 1);
    frames(59);
    EXPECT_EQ(mc->currentScene()->name, "1");
    EXPECT_EQ(mc->currentFrame(), 1);
    EXPECT_FALSE(seg1->isPlaying());
    EXPECT_EQ(rewinds, 1);
}

TEST_F(PlayerFixture, AVolumeSetInOneSceneGovernsTheNext) {
    auto bar = startBar();
    bar->setVolume(0);  // the floor: muted
    bar->play_stop(true);
    // 89 frames finish scene 1, and the other 6 run inside scene 2. The volume was set while seg2
    // was not yet on display, so it has to be applied when the scene changes.
    frames(95);
    EXPECT_EQ(mc->currentScene()->name, "2");
    EXPECT_DOUBLE_EQ(seg2->volume(), lesson::Player::kMuted);
}

TEST_F(PlayerFixture, CellsSpanTheSeekWidthInProportionAndTimesShow) {
    auto bar = startBar();
    auto zone = bar->getChild<tq::DisplayObjectContainer>("m_hit");
    ASSERT_EQ(zone->numChildren(), 2);
    // The cell's scale is its scene's share of the lesson: 90 / 150 = 0.6 of 100 units, so the
    // second cell starts at 60. The whole zone is then stretched by 4.6 to 460 pixels, from x 100
    // to 560.
    EXPECT_NEAR(zone->getChildAt(0)->scaleX(), 90.0 / 150, 1e-9);
    EXPECT_NEAR(zone->getChildAt(1)->x(), 60, 1e-9);
    EXPECT_NEAR(zone->scaleX(), 4.6, 1e-9);
    EXPECT_EQ(text(*bar, "isTime"), "00:00");
    // 150 frames at the art's 30 frames a second make 5 seconds.
    EXPECT_EQ(text(*bar, "toTime"), "00:05");
}

TEST_F(PlayerFixture, MuteThenUnmuteRestoresTheVolumeAndKeysStepFromTheFloor) {
    auto bar = startBar();
    bar->setVolume(0.35);
    harness.click("btnSvon", bar.get());
    // Muting sets the floor kMuted rather than 0, and the 0.35 has to be remembered apart from it
    // for the second button to bring it back.
    EXPECT_DOUBLE_EQ(bar->volume(), lesson::Player::kMuted);
    EXPECT_TRUE(bar->getChild<tq::DisplayObject>("btnSvof")->visible());
    harness.click("btnSvof", bar.get());
    EXPECT_DOUBLE_EQ(bar->volume(), 0.35);

    lesson::Keyboarder keys;
    // The relay passes on a direction, +1 for UP, and the size of the step is chosen here.
    keys.sound = [&](int d) { bar->setVolume(bar->volume() + d * 0.05); };
    keys.init(harness.stage().self<tq::Stage>());
    bar->setVolume(0);
    harness.key("UP");
    // Setting 0 leaves the floor of 0.0001, so one step of 0.05 ends at 0.0501 and not at 0.05.
    EXPECT_DOUBLE_EQ(bar->volume(), 0.0501);
    // Thirty steps would add 1.5, well past the top, so this shows that the volume is held at 1.
    for (int n = 0; n < 30; ++n) harness.key("UP");
    EXPECT_DOUBLE_EQ(bar->volume(), 1);
    keys.close();
    harness.key("DOWN");
    EXPECT_DOUBLE_EQ(bar->volume(), 1) << "a closed relay reaches nothing";
}

TEST_F(PlayerFixture, PressingACellSeeksIntoItsSceneStopped) {
    auto bar = startBar();
    auto zone = bar->getChild<tq::DisplayObject>("m_hit");
    // The middle of the second cell: scene 2, frame int(59 * 0.5) + 1.
    const tq::Point mid = zone->localToGlobal({60 + 20, 0});
    // Local 80 lies halfway through the second cell, which runs from 60 to 100. localToGlobal()
    // applies the zone's stretch: x is 100 + 80 * 4.6 = 468.
    harness.tap(mid.x, mid.y);
    EXPECT_EQ(mc->currentScene()->name, "2");
    EXPECT_EQ(mc->currentFrame(), 30);
    EXPECT_FALSE(bar->isPlay());
    // The margin left of the first cell: frame 1 of the current scene.
    const tq::Point left = zone->localToGlobal({-3, 0});
    // Left of the cells no scene is chosen, so the press must stay in scene 2 and go to its start,
    // not jump back to scene 1.
    harness.tap(left.x, left.y);
    EXPECT_EQ(mc->currentScene()->name, "2");
    EXPECT_EQ(mc->currentFrame(), 1);
}

TEST_F(PlayerFixture, ReachingTheEndThroughTheBarStopsAndRewinds) {
    auto bar = startBar();
    bar->play_stop(true);
    auto zone = bar->getChild<tq::DisplayObject>("m_hit");
    const tq::Point inLast = zone->localToGlobal({80, 0});
    harness.tap(inLast.x, inLast.y);  // into the last scene
    // A seek keeps the state it finds: the bar was playing, so it plays on in the new scene,
    // whereas a stopped bar stays stopped.
    EXPECT_TRUE(bar->isPlay());
    const tq::Point margin = zone->localToGlobal({102, 0});
    // The same margin rule on the other side gives the current scene's last frame. As this is the
    // last scene and the bar is playing, that ends the lesson.
    harness.tap(margin.x, margin.y);  // right of the last cell: the last frame of the scene
    EXPECT_FALSE(bar->isPlay());
    EXPECT_EQ(mc->currentScene()->name, "1");
    EXPECT_EQ(mc->currentFrame(), 1);
    EXPECT_EQ(text(*bar, "isTime"), "00:00") << "the time goes back with the knob";
}

TEST_F(PlayerFixture, TheEndHooksRewindResetsTheTimeWithTheKnob) {
    auto bar = startBar();
    // The end comes from the segment here, not from a press on the bar, so the bar has to be told
    // through this hook to stop and set its time back.
    mc->rewound = [&] { bar->removeEvent(); };  // as the lesson player wires it
    bar->play_stop(true);
    frames(89 + 59);  // both scenes to their last frames: the segment's end hook rewinds
    ASSERT_EQ(mc->currentScene()->name, "1");
    EXPECT_EQ(mc->currentFrame(), 1);
    EXPECT_FALSE(bar->isPlay());
    EXPECT_EQ(text(*bar, "isTime"), "00:00");
}

TEST_F(PlayerFixture, ResumingOnASceneLastFrameGoesOnToTheNextScene) {
    auto bar = startBar();
    mc->rewound = [&] { bar->removeEvent(); };
    // Frame 90 is where scene 1 hands over, but the clip is parked there without playing. Resuming
    // must still carry out the handover instead of running round to frame 1 of the same scene.
    mc->stopAt(90, "1");  // a seek to the end of scene 1, stopped
    bar->play_stop(true);
    frames(3);
    EXPECT_EQ(mc->currentScene()->name, "2") << "not scene 1 again";
    // An upper bound instead of an exact frame: it proves that scene 2 was entered at its start,
    // whichever of the three frames made the change.
    EXPECT_LE(mc->currentFrame(), 5);
    EXPECT_TRUE(bar->isPlay());

    // On the last scene's last frame the same resume ends the lesson: rewound and stopped.
    mc->stopAt(60, "2");
    bar->play_stop(true);
    frames(3);
    EXPECT_EQ(mc->currentScene()->name, "1");
    EXPECT_EQ(mc->currentFrame(), 1);
    EXPECT_FALSE(bar->isPlay());
    EXPECT_FALSE(seg1->isPlaying());
}

// A skip from frame 10 to 40: a seek or stop that lands on 10 leaves the segment at 40, stopped.
TEST_F(PlayerFixture, ASkipEnteredWhileStoppedLandsOnItsTargetAndStaysStopped) {
    // Set on the segment before the clips receive it, so the skip is in place for the first seek.
    seg1->skipAt(10, 40);
    auto bar = startBar();
    mc->stopAt(10, "1");
    EXPECT_EQ(mc->currentFrame(), 40);
    // Lets time pass to show that the segment really rests on 40; one left running would be at
    // about 50 by now.
    frames(10);
    EXPECT_EQ(mc->currentFrame(), 40);
    EXPECT_FALSE(seg1->isPlaying());
    EXPECT_FALSE(seg1->isPlayin());

    // Played into it, the skip plays on from its target.
    mc->stopAt(8, "1");
    bar->play_stop(true);
    frames(3);
    EXPECT_TRUE(seg1->isPlaying());
    EXPECT_GE(mc->currentFrame(), 40);
    EXPECT_LT(mc->currentFrame(), 44);
}
