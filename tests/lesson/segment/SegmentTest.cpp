/*
 * Supplies SceneText with tables for two small scenes and checks what a segment shows at chosen
 * frames: subtitles, board rows, the abacus and the end hook. A test reaches a frame either by
 * playing, which passes the cues in order, or through seekTo, which lands on it and has jump
 * rebuild the picture. The expected values follow from the tables below, so a changed cue frame
 * there changes the cases in the tests.
 */
#include "SegmentFixture.h"

#include "src/zupan/ZupanRobot.h"

// The lesson's tables for these tests: scene 1 has subtitles at 5 and 30, a board, and the
// abacus cue list of the seek example ("n" 10, "i", "z" 1, "+", "h").
std::vector<std::vector<int>> SceneText::text = {{}, {5, 30}};
// Scene 2 has a problem selector over two problems.
std::vector<std::shared_ptr<SceneTextData>> SceneText::number = {
    nullptr,
    std::make_shared<SceneTextData>("", "", std::array<std::string, 6>{"", "", "", "1", "9", "10"},
                                    std::vector<int>{-1, 3, 4, 5, -1}, std::vector<int>{5, 20, 30, 40, 50}),
    std::make_shared<SceneTextData>("", "", std::nullopt, std::vector<int>{}, std::vector<int>{10, 100, 200})};
// The type and frame lists run in parallel: from frame[i] on, type[i] names the row drawn red, -1
// names none and 5 shows the answer. In problem 1, frames 30 to 49 have type 0, so the row holding
// "3" is red. The sixth string is the answer, 3 + 4 = 7 and 8 - 2 = 6.
std::vector<std::shared_ptr<SceneTextData>> SceneText::wenti = {
    std::make_shared<SceneTextData>("문제", "1", std::array<std::string, 6>{"3", "4", "", "", "", "7"},
                                    std::vector<int>{-1, 0, 1, 5, -1}, std::vector<int>{10, 30, 50, 70, 100}),
    std::make_shared<SceneTextData>("문제", "2", std::array<std::string, 6>{"8", "-2", "", "", "", "6"},
                                    std::vector<int>{-1, 0, 1, 5, -1}, std::vector<int>{100, 130, 150, 170, 200})};
// Frames and cues pair up by position: "n" 10 at 1, "i" at 110, "z" 1 at 241, "+" 1 at 268 and "h"
// at 288. Scenes count from 1, so entry 0 is null.
std::vector<std::shared_ptr<SceneZupanData>> SceneText::zupan = {
    nullptr, std::make_shared<SceneZupanData>(std::vector<int>{1, 110, 241, 268, 288},
                                              std::vector<ZupanCue>{{"n", 10}, {"i", {}}, {"z", 1}, {"+", 1}, {"h", {}}})};
// The lengths add up to 420 + 300 = 720, the total the first test expects.
std::optional<std::vector<SceneEntry>> SceneText::sceneList =
    std::vector<SceneEntry>{{"1", 420, "인사말 안녕하세요?"}, {"2", 300, "덧셈"}};

namespace {
// Shows a frame of a stopped segment and resynchronises, as a seek does.
void seekTo(lesson::Main& seg, int frame) {
    // Playing stops first so that the timeline holds still, and jump comes last because it
    // rebuilds the picture for the frame then showing.
    seg.setIsPlayin(false);
    seg.gotoAndStop(frame);
    seg.jump();
}
}  // namespace

TEST_F(SegmentFixture, SceneOneReportsTheLessonsSceneList) {
    auto seg = makeSegment();
    ASSERT_TRUE(seg->sceneList().has_value());
    EXPECT_EQ(seg->sceneList()->totalFrames, 720);
    EXPECT_EQ(seg->sceneList()->scenes.at(1).help, "덧셈");
}

TEST_F(SegmentFixture, SubtitleLinesShowBetweenCuesAndBlankFourFramesBefore) {
    auto seg = makeSegment();
    harness.stage().addChild(seg);
    // With cues at 5 and 30 the first line shows from 5 to 25 and goes blank at 26, which is 30 -
    // 4. The last cue brings no line, so 30 and later stay blank. The cases rise so that the
    // authored text is still untouched at frames 1 and 4.
    struct Case { int frame; const char* txt; } cases[] = {
        {1, "authored"}, {4, "authored"}, {5, "첫째 줄"}, {25, "첫째 줄"}, {26, ""}, {29, ""}, {30, ""}, {200, ""},
    };
    for (auto c : cases) {
        seekTo(*seg, c.frame);
        EXPECT_EQ(part(*seg, "txt")->text(), c.txt) << "frame " << c.frame;
    }
}

TEST_F(SegmentFixture, BoardHighlightsOneRowAtATimeThenShowsTheAnswer) {
    auto seg = makeSegment();
    harness.stage().addChild(seg);
    seg->setIsPlayin(true);
    // These follow the bounds 5, 20, 30, 40, 50 with types -1, 3, 4, 5, -1: T3 is red from 20, T4
    // from 30, and the answer appears at 40 and stays past the last bound.
    struct Case { int frame; std::uint32_t t3, t4; bool answer; } cases[] = {
        {5, 0xFFFF00, 0xFFFF00, false},
        {20, 0xFF3300, 0xFFFF00, false},
        {30, 0xFFFF00, 0xFF3300, false},
        {40, 0xFFFF00, 0xFFFF00, true},
        {60, 0xFFFF00, 0xFFFF00, true},
    };
    for (auto c : cases) {
        // The segment plays forward by the difference, so the cases must be in rising order. The
        // first step is 5 - 1 = 4 frames.
        frames(c.frame - seg->currentFrame());
        ASSERT_EQ(seg->currentFrame(), c.frame);
        EXPECT_EQ(part(*seg, "T3")->text(), "1");
        EXPECT_EQ(part(*seg, "T3")->textColor(), c.t3) << "frame " << c.frame;
        EXPECT_EQ(part(*seg, "T4")->textColor(), c.t4) << "frame " << c.frame;
        EXPECT_EQ(part(*seg, "T5")->visible(), c.answer) << "frame " << c.frame;
    }
    EXPECT_EQ(part(*seg, "T5")->text(), "10");
}

TEST_F(SegmentFixture, SeekingRedrawsTheBoardOfTheLandingFrame) {
    auto seg = makeSegment();
    harness.stage().addChild(seg);
    // The frames are out of order on purpose: going from 45 back to 22 has to hide the answer
    // again and redden T3, which forward play never asks for.
    struct Case { int frame; std::uint32_t t3, t4; bool answer; } cases[] = {
        {45, 0xFFFF00, 0xFFFF00, true}, {22, 0xFF3300, 0xFFFF00, false}, {35, 0xFFFF00, 0xFF3300, false},
    };
    for (auto c : cases) {
        seekTo(*seg, c.frame);
        EXPECT_EQ(part(*seg, "T3")->textColor(), c.t3) << "frame " << c.frame;
        EXPECT_EQ(part(*seg, "T4")->textColor(), c.t4) << "frame " << c.frame;
        EXPECT_EQ(part(*seg, "T5")->visible(), c.answer) << "frame " << c.frame;
    }
}

TEST_F(SegmentFixture, TheSelectorPutsEachProblemOnTheBoardInItsInterval) {
    auto seg = library->create<lesson::Main>("Seg2");
    harness.stage().addChild(seg);
    // The selector's bounds 10, 100, 200 put 110 and 135 in problem 2 and 40 in problem 1. The
    // problem's own bounds then decide the colour: 110 comes before 130, so T0 is still yellow,
    // while 135 lies in 130 to 149 and T0 is red.
    struct Case { int frame; const char* num; const char* t0; std::uint32_t t0Colour; } cases[] = {
        {110, "2", "8", 0xFFFF00},  // the second interval: problem 2, drawn at once
        {135, "2", "8", 0xFF3300},  // its first operand highlighted
        {40, "1", "3", 0xFF3300},   // back into the first problem
        {40, "1", "3", 0xFF3300},   // the same interval again: drawn again
    };
    for (auto c : cases) {
        seekTo(*seg, c.frame);
        EXPECT_EQ(part(*seg, "TIMU0")->text(), "문제") << "frame " << c.frame;
        EXPECT_EQ(part(*seg, "TIMU")->text(), c.num) << "frame " << c.frame;
        EXPECT_EQ(part(*seg, "T0")->text(), c.t0) << "frame " << c.frame;
        EXPECT_EQ(part(*seg, "T0")->textColor(), c.t0Colour) << "frame " << c.frame;
    }
}

TEST_F(SegmentFixture, PlaceholderGivesWayToTheAbacus) {
    auto seg = makeSegment();
    auto holder = seg->getChild<tq::DisplayObjectContainer>("zusan");
    ASSERT_TRUE(holder);
    // A count of one shows that the placeholder was taken out, not just covered by the abacus.
    ASSERT_EQ(holder->numChildren(), 1);
    EXPECT_EQ(holder->getChildAt(0), seg->addZupan());
}

TEST_F(SegmentFixture, SeekSetsTheAbacusFromTheLastCheckpoint) {
    auto seg = makeSegment();
    harness.stage().addChild(seg);
    seg->setIsPlayin(true);
    frames(3);  // binds the cue list
    // Frame 200 lies past the "i" at 110, which cleared the 10 set at frame 1. Frame 270 lies past
    // the "+" at 268, so the value is 1, and 400 keeps it. Going back to 50 lands before the clear
    // and gives 10 again.
    struct Case { int frame; long long value; } cases[] = {{200, 0}, {270, 1}, {400, 1}, {50, 10}};
    for (auto c : cases) {
        seekTo(*seg, c.frame);
        EXPECT_EQ(seg->addZupan()->num(), c.value) << "frame " << c.frame;
        EXPECT_FALSE(seg->addZupan()->hand->visible());
    }
}

TEST_F(SegmentFixture, APressWaitsAtTheBeadUntilItsPlusCue) {
    auto seg = makeSegment();
    harness.stage().addChild(seg);
    // Frame 230 comes before the "z" at 241, so the press is started by playback and not by the
    // seek.
    seekTo(*seg, 230);
    seg->setIsPlayin(true);
    seg->play();
    frames(241 - 230);  // the "z" 1 cue: the hand flies to the bead and waits
    auto abacus = seg->addZupan();
    EXPECT_TRUE(abacus->isMove);
    // This reaches frame 261, still short of the "+" at 268.
    frames(20);
    EXPECT_TRUE(abacus->isMove) << "the push waits for its cue";
    EXPECT_EQ(abacus->num(), 1) << "the planner has counted the move";
    // Seven frames reach the "+" and fifteen more let the press finish, at frame 283. That is
    // before the "h" at 288, so it is the press that ends the move.
    frames(268 - 261 + 15);  // "+" pushes, the press ends
    EXPECT_FALSE(abacus->isMove);
}

TEST_F(SegmentFixture, EndHookRunsAtTheLastFrame) {
    auto seg = makeSegment();
    harness.stage().addChild(seg);
    int ends = 0;
    seg->setEndFrame([&] {
        ++ends;
        seg->setIsPlayin(false);  // as the player does when it moves on
    });
    seekTo(*seg, 410);
    seg->setIsPlayin(true);
    seg->play();
    // Ten frames lead from 410 to 420, so fifteen run past the end. One call and a frame of 420
    // show that the segment holds there once the hook has stopped it.
    frames(15);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(seg->currentFrame(), 420);
}

TEST_F(SegmentFixture, IsPlayinStopsEverythingAndRestartsTheSteps) {
    auto seg = makeSegment();
    harness.stage().addChild(seg);
    seg->setIsPlayin(true);
    EXPECT_TRUE(lesson::Main::isPlay);
    EXPECT_TRUE(seg->isPlaying()) << "a table-list segment plays its timeline itself";
    seg->setIsPlayin(false);
    EXPECT_FALSE(lesson::Main::isPlay);
    EXPECT_FALSE(seg->isPlaying());
    const int frame = seg->currentFrame();
    frames(10);
    EXPECT_EQ(seg->currentFrame(), frame);
}
