/*
 * Puts the lesson abacus on a test stage, gives it a value or a press, advances the harness's time
 * and reads back the rods, the planner's value, the clicks and the hand. A press is planned at
 * once but carried out in steps: the hand flies to a bead and waits, pressEnd pushes it, and the
 * rod changes and clicks with that push. isMove stays true until the last push is done, and
 * endMove then fires once. Sweeps share the hand and isMove but end without endMove.
 */
#include <gtest/gtest.h>

#include "AbacusFixture.h"
#include <filesystem>

#include "platform/display/Sprite.h"
#include "platform/io/Json.h"
#include "platform/render/Image.h"
#include "src/zupan/ZupanRobot.h"
#include "tools/lesson/CueCheck.h"

using zupan::lesson::ZupanRobot;

namespace {

class LessonAbacus : public AbacusFixture {
protected:
    void SetUp() override {
        robot = ZupanRobot::create(*library);
        ASSERT_TRUE(robot);
        harness.stage().addChild(robot);
        robot->endMove = [this] { ++ended; };
    }

    // Lets the hand reach the bead of the move in progress (or home).
    void settle() { harness.advance(1000); }

    // One digit per rod, highest rod first. The last digit is rod 0, which holds tenths, so the
    // units are on rod 1 and 10 reads as "0100".
    std::string rodsShown() const { return rods(*robot->zusan); }
    tq::Point pose() const { return posePoint(*robot->hand); }

    // Runs a press cue by cue: the hand's pose at each bead, then the push.
    std::vector<std::string> pressThrough(long long addend) {
        std::vector<std::string> poses;
        robot->press(addend, false);
        // The limit of 40 turns a press that does not end into a failed comparison instead of an
        // endless loop.
        for (int guard = 0; robot->isMove && guard < 40; ++guard) {
            settle();
            // The pose is read before pressEnd, which at once puts an "e" in front of it.
            poses.push_back(robot->hand->style());
            robot->pressEnd();
            // This second wait lets the push finish, so that isMove is up to date when the loop
            // tests it.
            settle();
        }
        return poses;
    }

    std::shared_ptr<ZupanRobot> robot;
    int ended = 0;
};

}  // namespace

// Rod 0 is the rightmost, at 219, and each higher rod stands 57 further left. The starting speed
// of 0.531 is what a setting of 0.33 gives: 0.3 + 0.7 * 0.33.
TEST_F(LessonAbacus, IsMadeWithFourRodsAndTheHandAtRest) {
    EXPECT_EQ(robot->total(), 4);
    EXPECT_EQ(robot->sn(), 1);
    EXPECT_DOUBLE_EQ(robot->speed(), 0.531);
    EXPECT_EQ(rodsShown(), "0000");
    const double xs[] = {219, 162, 105, 48};
    for (int i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(robot->zusan->rod(i)->x(), xs[i]);
    EXPECT_TRUE(near(pose(), {207.85, 121.6}));
    EXPECT_EQ(robot->hand->style(), "init");
    EXPECT_TRUE(robot->hitArea()) << "the abacus takes no pointer input";
}

// The rods show tenths but the planner holds whole numbers: 12.5 puts 5 on rod 0 and leaves the
// planner at 12. The sign is dropped, so -7 becomes 7 in both.
TEST_F(LessonAbacus, NumShowsTheValueAtOnceAndSilently) {
    struct Case { double value; const char* shown; long long planner; };
    for (const Case c : {Case{10, "0100", 10}, Case{0, "0000", 0}, Case{305, "3050", 305},
                         Case{12.5, "0125", 12}, Case{-7, "0070", 7}}) {
        robot->setNum(c.value);
        EXPECT_EQ(rodsShown(), c.shown) << c.value;
        EXPECT_EQ(robot->num(), c.planner) << c.value;
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(robot->zusan->rod(i)->currentFrame(), robot->zusan->rod(i)->num() + 1);
    }
    EXPECT_EQ(clicks(), 0);
    EXPECT_FALSE(robot->isMove);
}

// Single moves from the lesson abacus's worked presses: the pose, where the hand waits, and
// where the push takes it.
TEST_F(LessonAbacus, APressWaitsAtTheBeadUntilPressEnd) {
    // approach is where the hand waits, pushed is where pressEnd sends it. Ones-beads are worked
    // from 20 left of the rod (142 for rod 1 at 162) and the five-bead from 5 left of it (157).
    // Adding one moves the hand up from 37 to 22; taking it off moves it down from 5 to 25.
    struct Case { long long start, addend; const char* pose; tq::Point approach, pushed; const char* shown; };
    // 2 + 2 waits at the same point as 0 + 4, since both push at the fourth ones-bead. 7 is a
    // single push of the five-bead and two ones-beads.
    const Case cases[] = {
        {0, 1, "a1", {142, 37}, {142, 22}, "0010"},
        {0, 4, "a4", {142, 118}, {142, 103}, "0040"},
        {0, 5, "a5", {157, 15}, {157, 35}, "0050"},
        {0, 7, "a7", {157, 15}, {157, 20}, "0070"},
        {1, -1, "a1", {142, 5}, {142, 25}, "0000"},
        {0, 10, "a1", {85, 37}, {85, 22}, "0100"},
        {2, 2, "a4", {142, 118}, {142, 103}, "0040"},
    };
    for (const Case& c : cases) {
        robot->setNum(static_cast<double>(c.start));
        ended = 0;
        const int before = clicks();
        robot->press(c.addend);
        EXPECT_TRUE(robot->isMove);
        settle();
        EXPECT_EQ(robot->hand->style(), c.pose) << c.start << "+" << c.addend;
        EXPECT_TRUE(near(pose(), c.approach)) << c.start << "+" << c.addend << ": " << pose();
        EXPECT_EQ(clicks(), before) << "no push before the cue";
        EXPECT_TRUE(robot->isMove);

        robot->pressEnd();
        // These checks run with no time passed since pressEnd: the rod and the click do not wait
        // for the hand, and target() already gives the end of a push the hand has yet to make.
        EXPECT_EQ(robot->hand->style(), std::string("e") + c.pose);
        EXPECT_EQ(clicks(), before + 1);
        EXPECT_EQ(rodsShown(), c.shown) << "the rod changes with the push";
        EXPECT_TRUE(near(robot->target(), c.pushed)) << c.start << "+" << c.addend << ": " << robot->target();
        settle();
        EXPECT_FALSE(robot->isMove);
        EXPECT_EQ(ended, 1);
        EXPECT_TRUE(near(pose(), robot->restPoint())) << "hui is on by default";
    }
}

// One pressEnd comes before any press and one after the only push of 0 + 3 is done. Neither fires
// endMove, and the late one adds no click.
TEST_F(LessonAbacus, PressEndWithNothingToPushDoesNothing) {
    robot->pressEnd();
    robot->press(3, false);
    settle();
    robot->pressEnd();
    settle();
    ASSERT_FALSE(robot->isMove);
    const int before = clicks();
    robot->pressEnd();
    settle();
    EXPECT_EQ(clicks(), before);
    EXPECT_EQ(rodsShown(), "0030");
    EXPECT_EQ(ended, 1);
}

// After 20 ms the hand has not arrived, yet the cue is not lost: the push counts at once and the
// hand is sent to the pushed point.
TEST_F(LessonAbacus, PressEndWhileFlyingPushesFromTheBeadAtOnce) {
    robot->press(1);
    harness.advance(20);  // still on the way
    robot->pressEnd();
    EXPECT_EQ(clicks(), 1);
    EXPECT_EQ(rodsShown(), "0010");
    EXPECT_TRUE(near(robot->target(), {142, 22}));
    settle();
    EXPECT_EQ(ended, 1);
}

// 0 gives no move to make, and -1 would take the planner below zero. Either way endMove fires
// inside press itself, so a host must be ready for that call before press returns.
TEST_F(LessonAbacus, AnEmptyOrRefusedPressEndsAtOnce) {
    for (long long addend : {0LL, -1LL}) {
        ended = 0;
        robot->press(addend);
        EXPECT_FALSE(robot->isMove) << addend;
        EXPECT_EQ(ended, 1) << addend;
        EXPECT_EQ(robot->num(), 0);
        EXPECT_EQ(rodsShown(), "0000");
        settle();
        EXPECT_TRUE(near(pose(), robot->restPoint()));
    }
    EXPECT_EQ(clicks(), 0);
}

// 4 is added as -6 + 10, with the 6 taken off as 1 and 5, so the value runs 9, 8, 3, 13.
TEST_F(LessonAbacus, ASeveralMovePressNeedsOnePressEndPerMove) {
    robot->setNum(9);
    const auto poses = pressThrough(4);  // complement first: -1, -5, then +10
    EXPECT_EQ(poses, (std::vector<std::string>{"a1", "a5", "a1"}));
    EXPECT_EQ(clicks(), 3);
    EXPECT_EQ(rodsShown(), "0130");
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(near(pose(), robot->target())) << "with hui off the hand stays at the last bead";
    EXPECT_FALSE(near(pose(), robot->restPoint()));
}

TEST_F(LessonAbacus, ANewPressCutsTheOldOneShortButTheRodsFollowThePlanner) {
    // The planner moves to the sum as soon as press is called, so the second press starts from 10
    // although no push was made. The rods are set to 10 first, and the new push makes 11. The
    // press that was cut short does not fire endMove, hence the single call.
    robot->setNum(4);
    robot->press(6, false);  // -4 on the units, +1 on the tens: two pushes
    settle();
    robot->press(1, false);  // the planner already counts 10
    EXPECT_EQ(rodsShown(), "0100");
    settle();
    robot->pressEnd();
    settle();
    EXPECT_EQ(rodsShown(), "0110");
    EXPECT_EQ(robot->num(), 11);
    EXPECT_EQ(ended, 1);
}

TEST_F(LessonAbacus, NumDuringAPressDropsTheRestOfIt) {
    robot->press(9, false);
    settle();
    robot->setNum(3);  // a seek puts the abacus where the lesson now is
    EXPECT_FALSE(robot->isMove);
    // The moves left over from the 9 are gone; if they were kept, this cue would push beads onto
    // rods that now show 3.
    robot->pressEnd();
    settle();
    EXPECT_EQ(rodsShown(), "0030");
    EXPECT_EQ(clicks(), 0);
}

TEST_F(LessonAbacus, InitTiltsThenSweepsEveryRodClearWithAClickEach) {
    // A tilted rod reads as "L". The tilt makes two clicks and the sweep one per rod. The units
    // rod held 0 before and still clicks, because the tilt leaves no rod clear.
    robot->setNum(120.5);
    robot->init();
    EXPECT_EQ(rodsShown(), "LLLL");
    EXPECT_EQ(clicks(), 2);
    EXPECT_TRUE(robot->isMove);
    EXPECT_EQ(robot->num(), 0) << "the sweep empties the planner as it starts";
    harness.advance(5000);
    EXPECT_EQ(rodsShown(), "0000");
    EXPECT_EQ(clicks(), 2 + 4);
    EXPECT_FALSE(robot->isMove);
    EXPECT_EQ(ended, 0) << "only a press ends with endMove";
    EXPECT_TRUE(near(pose(), robot->restPoint()));
}

TEST_F(LessonAbacus, SweepingAClearAbacusCrossesItSilently) {
    // negi sweeps without a tilt, so a rod that already shows 0 has nothing to clear and makes no
    // click.
    robot->negi();
    harness.advance(300);
    EXPECT_LT(robot->hand->x(), robot->zusan->rod(3)->x()) << "it starts left of the leftmost rod";
    harness.advance(5000);
    EXPECT_EQ(clicks(), 0);
    EXPECT_FALSE(robot->isMove);
    EXPECT_TRUE(near(pose(), robot->restPoint()));
}

TEST_F(LessonAbacus, StopHaltsASweepWhichStaysUnfinished) {
    // stop does not run the sweep's ending, so code that waits for isMove to fall would go on
    // waiting. The press then gives 2, not 79, as the sweep had already emptied the planner.
    robot->setNum(77);
    robot->negi();
    harness.advance(500);
    robot->stop();
    const std::string shown = rodsShown();
    harness.advance(3000);
    EXPECT_EQ(rodsShown(), shown);
    EXPECT_TRUE(robot->isMove);
    robot->press(2);  // a press takes over
    settle();
    robot->pressEnd();
    settle();
    EXPECT_FALSE(robot->isMove);
    EXPECT_EQ(rodsShown(), "0020");
}

// The setting is held to 0..1 and then mapped as 0.3 + 0.7 * value: 2 counts as 1 and gives 1, -1
// counts as 0 and gives 0.3, and 0.1 gives 0.37.
TEST_F(LessonAbacus, SpeedMapsOntoTheHandsShareOfTheWay) {
    struct Case { double value, speedNum; };
    for (const Case c : {Case{2, 1}, Case{-1, 0.3}, Case{0.33, 0.531}, Case{0.1, 0.37}}) {
        robot->setSpeed(c.value);
        EXPECT_NEAR(robot->speed(), c.speedNum, 1e-9) << c.value;
    }
}

// The hand stops 5 left of the rod: 219 - 5 = 214 for rod 0, 105 - 5 = 100 for rod 2. Indexes are
// held to 0..3, so 4 and 99 both end at rod 3 and -3 at rod 0.
TEST_F(LessonAbacus, HandIntGoesBesideARodClampedToTheAbacus) {
    struct Case { int i; double x; };
    for (const Case c : {Case{0, 214}, Case{2, 100}, Case{4, 43}, Case{99, 43}, Case{-3, 214}}) {
        int arrived = 0;
        robot->handInt(c.i, [&] { ++arrived; });
        settle();
        EXPECT_EQ(arrived, 1);
        EXPECT_NEAR(pose().x, c.x, 0.01) << c.i;
        EXPECT_NEAR(pose().y, 121.6, 0.01) << "keeps the target's height";
    }
}

TEST_F(LessonAbacus, HandTargetFollowsAClipInTheAbacussHoldersSpace) {
    auto holder = std::make_shared<tq::Sprite>();
    holder->setX(100);
    holder->setY(50);
    harness.stage().addChild(holder);
    // This moves the robot from the stage into the holder, so its coordinates now start at (100,
    // 50). The clip at (160, 90) on the stage therefore has to become (60, 40) for the hand.
    holder->addChild(robot);
    auto mc = std::make_shared<tq::Sprite>();
    mc->setX(160);
    mc->setY(90);
    harness.stage().addChild(mc);
    robot->handTarget(mc, 0.5);
    harness.advance(600);
    EXPECT_TRUE(near(pose(), {60, 40}, 0.05)) << pose();
    robot->stop();
    mc->setX(400);
    harness.advance(200);
    EXPECT_TRUE(near(pose(), {60, 40}, 0.05));
    robot->handTarget({}, 0.5);  // no target: the hand stays
    harness.advance(200);
    EXPECT_TRUE(near(pose(), {60, 40}, 0.05));
}

TEST_F(LessonAbacus, ColourSwitchWritesPushesInTheColourForm) {
    robot->setColor(true);
    robot->press(3);
    settle();
    robot->pressEnd();
    // With colour on, a rod's num is 10 more than its digit, so code that reads num directly must
    // not take it for the digit.
    EXPECT_EQ(robot->zusan->rod(1)->num(), 13);
    EXPECT_EQ(rodsShown(), "0030");
}

TEST_F(LessonAbacus, MentalModeTakesTheRodsOffAndClicksSilently) {
    robot->setAmsan(true);
    // The rods are switched on before counting so that the four removed next are in the count.
    // They leave the display only: zusan keeps them, and rod(i) stays usable.
    const int children = robot->zusan->numChildren();
    robot->setAmsan(false);
    EXPECT_EQ(robot->zusan->numChildren(), children - 4);
    robot->press(2);
    settle();
    robot->pressEnd();
    EXPECT_EQ(robot->zusan->rod(1)->num(), 2) << "the rods still keep count";
}

TEST_F(LessonAbacus, ARebuildKeepsOnlyTheNewRodsInUse) {
    // 1234 on eleven rods still leaves rod 0 for the tenths. Going back to four must drop the
    // extra rods from the display as well as the value.
    robot->reSet(1, 1, 11);
    EXPECT_EQ(robot->zusan->rodCount(), 11);
    robot->setNum(1234);
    EXPECT_EQ(rodsShown(), "00000012340");
    robot->reSet(1, 1, 4, 48, 57);
    EXPECT_EQ(robot->zusan->rodCount(), 4);
    EXPECT_EQ(rodsShown(), "0000");
    // Four rods, the frame shapes' holder and the marks on rods 1 and 4 (only 1 exists now).
    EXPECT_EQ(robot->zusan->numChildren(), 4 + 1 + 1);
    harness.advance(500);  // frame ticks leave the built abacus as it is
    EXPECT_EQ(robot->zusan->numChildren(), 4 + 1 + 1);
    EXPECT_EQ(robot->numChildren(), 3);
    EXPECT_NEAR(robot->zusan->getBounds(robot->zusan.get()).width, 267, 1);
}

// Combined motions on, as the bead-moving demonstration uses them.
TEST_F(LessonAbacus, CombinedMotionsPushTwoMovesAtOnce) {
    struct Case { long long start, addend; bool tenFirst; std::vector<std::string> poses; const char* shown; };
    // In 46 + 58, +50 alone (a5) gives 96, then +3 and -5 in one push (f3) turn the units into 4.
    // The tens hold 9, so the carry takes off 40 (a4), then takes off 50 while adding 100 (d1).
    // That makes 104 in four pushes.
    const Case cases[] = {
        {4, 1, false, {"f0"}, "0050"},
        {4, 1, true, {"f0"}, "0050"},
        {5, -4, false, {"f0"}, "0010"},
        {7, 5, false, {"d1"}, "0120"},
        {6, 4, false, {"a1", "d1"}, "0100"},
        {9, 4, true, {"a1", "x3"}, "0130"},
        {7, -6, true, {"x1"}, "0010"},
        {46, 58, false, {"a5", "f3", "a4", "d1"}, "1040"},
    };
    for (const Case& c : cases) {
        // setMent takes the pairing rule for the order of moves set at that time, so setRobotMent
        // has to come first.
        robot->setRobotMent(c.tenFirst);
        robot->setMent(true);
        robot->setNum(static_cast<double>(c.start));
        // Stopping the mixer starts clicks() from zero again; otherwise the clicks of earlier
        // cases would be added to this one's.
        tq::Mixer::get().stopAll();
        const auto poses = pressThrough(c.addend);
        EXPECT_EQ(poses, c.poses) << c.start << "+" << c.addend << (c.tenFirst ? " ten-first" : "");
        EXPECT_EQ(rodsShown(), c.shown) << c.start << "+" << c.addend;
        EXPECT_EQ(clicks(), static_cast<int>(c.poses.size())) << "one click per motion";
        EXPECT_EQ(robot->num(), c.start + c.addend);
    }
}

TEST_F(LessonAbacus, CombinedMotionsAimWhereTheirBeadsAre) {
    robot->setMent(true);
    robot->setNum(7);
    robot->press(5, false);  // "d": five-bead off the units, a ones-bead on the tens
    settle();
    EXPECT_EQ(robot->hand->style(), "d1");
    // The hand waits beside the tens rod at 105, not the units rod at 162, because the ones-bead
    // goes up there; the five-bead is reached from the same spot.
    EXPECT_TRUE(near(pose(), {100, 45})) << pose();
    robot->pressEnd();
    EXPECT_EQ(rodsShown(), "0120");
    settle();
    EXPECT_TRUE(near(pose(), {100, 30})) << pose();

    robot->setRobotMent(true);
    // Combined motions are already on, but this call is what picks up the ten-first rule.
    robot->setMent(true);
    robot->setNum(9);
    robot->press(4, false);
    settle();
    robot->pressEnd();
    settle();
    EXPECT_EQ(robot->hand->style(), "x3");
    EXPECT_TRUE(near(pose(), {142, 10})) << pose();
    robot->pressEnd();
    settle();
    EXPECT_TRUE(near(pose(), {142, 15})) << pose();
}

TEST_F(LessonAbacus, TheLookAheadRuleIsChosenWhenMentIsSet) {
    // Plan and pairing rule disagree here. The sum is still right, 9 to 19 to 18 to 13, but takes
    // three pushes where the matching rule needs two.
    robot->setMent(true);  // complement-first rule taken now
    robot->setRobotMent(true);
    robot->setNum(9);
    const auto poses = pressThrough(4);  // ten-first plan: +10, -1, -5
    // The complement-first rule finds no pair here, so each move is its own push.
    EXPECT_EQ(poses, (std::vector<std::string>{"a1", "a1", "a5"}));
    EXPECT_EQ(rodsShown(), "0130");
}

// Over random sums, with combined motions on in both orders, the rods always end showing the
// planner's value and never a digit outside 0-9.
TEST_F(LessonAbacus, CombinedPressesLeaveTheRodsOnThePlannersValue) {
    // Six rods give five whole digits beside the tenths rod, which is why sums are held to
    // 0..99999 and the expected text ends in a fixed 0.
    robot->reSet(1, 1, 6);
    std::srand(5);
    for (bool tenFirst : {false, true}) {
        robot->setRobotMent(tenFirst);
        robot->setMent(true);
        robot->setNum(0);
        for (int i = 0; i < 60; ++i) {
            const long long value = robot->num();
            // Addends run from -999 to 999, and one that would leave the range changes sign: at
            // 100, -500 becomes 500.
            long long addend = std::rand() % 1999 - 999;
            if (value + addend < 0 || value + addend > 99999) addend = -addend;
            if (value + addend < 0 || value + addend > 99999) continue;
            pressThrough(addend);
            char expected[16];
            std::snprintf(expected, sizeof expected, "%05lld0", value + addend);
            // Each sum starts from the value the last one left, so the test stops at the first
            // mismatch.
            ASSERT_EQ(rodsShown(), expected) << value << "+" << addend << (tenFirst ? " ten-first" : "");
        }
    }
}

TEST_F(LessonAbacus, ScreenshotsShowTheAbacus) {
    std::filesystem::create_directories(ZUPAN_SHOT_DIR);
    const std::string still = std::string(ZUPAN_SHOT_DIR) + "/abacus-1234.png";
    const std::string push = std::string(ZUPAN_SHOT_DIR) + "/abacus-push.png";
    robot->reSet(1, 1, 6, 48, 57);  // rods 5 to 0 at x 48 to 333
    robot->setX(100);
    robot->setY(100);
    robot->setNum(1234);
    harness.advance(100);
    ASSERT_TRUE(harness.screenshot(still));
    const tq::Image image = tq::Image::loadPng(still);
    ASSERT_FALSE(image.empty());
    const auto rgb = [&](int x, int y) { return image.pixel(x, y) & 0xFFFFFF; };
    const auto isWood = [&](int x, int y) {
        const std::uint32_t c = rgb(x, y);
        return ((c >> 16) & 0xFF) > ((c >> 8) & 0xFF) + 30 && ((c >> 8) & 0xFF) > (c & 0xFF);
    };
    // Each point is the robot's offset of 100 plus the rod's x, plus 15 to land on the bead; rod 4
    // stands at 48 + 57 = 105.
    EXPECT_TRUE(isWood(100 + 105 + 15, 100 + 60)) << "rod 4 shows 1: its first ones-bead is up on the beam";
    EXPECT_FALSE(isWood(100 + 48 + 15, 100 + 60)) << "rod 5 shows 0: nothing under the beam there";
    EXPECT_TRUE(isWood(100 + 162 + 15, 100 + 15)) << "rod 3 shows 2: its five-bead rests up top";
    EXPECT_FALSE(isWood(100 + 162 + 15, 100 + 40)) << "and is off the beam";
    EXPECT_LT(rgb(120, 93) & 0xFF, 0x40) << "the frame is dark";

    robot->press(10, false);  // one ones-bead up on the tens rod
    settle();
    robot->pressEnd();
    // The tens already show 3, so +10 raises the fourth ones-bead. 40 ms end before the push does,
    // while the hand still has its pushing pose.
    harness.advance(40);
    ASSERT_TRUE(harness.screenshot(push));
    EXPECT_EQ(robot->hand->style(), "ea4");
}

// The course's fingering: the thumb moves the ones-beads, the index finger the five-bead, and
// a combined motion reaches both; a finger that does not push lies curled on the palm. At
// each bead the reaching fingertip stands on the bead it pushes. Each pose is saved mid-push.
TEST_F(LessonAbacus, EachBeadIsPushedWithTheCoursesFinger) {
    struct Touch { const char* finger; int rod; const char* bead; };
    struct Case { long long start, addend; bool ment, tenFirst; const char* pose; std::vector<Touch> touches; };
    const Case cases[] = {
        {0, 1, false, false, "a1", {{"thumb", 1, "one1"}}},
        {0, 4, false, false, "a4", {{"thumb", 1, "one4"}}},
        {3, -2, false, false, "a2", {{"thumb", 1, "one2"}}},
        {0, 5, false, false, "a5", {{"index", 1, "five"}}},
        {5, -5, false, false, "a5", {{"index", 1, "five"}}},
        {0, 7, false, false, "a7", {{"index", 1, "five"}, {"thumb", 1, "one2"}}},
        {0, 9, false, false, "a9", {{"index", 1, "five"}, {"thumb", 1, "one4"}}},
        {4, 1, true, false, "f0", {{"index", 1, "five"}, {"thumb", 1, "one1"}}},
        {5, -4, true, false, "f0", {{"index", 1, "five"}, {"thumb", 1, "one1"}}},
        {7, 5, true, false, "d1", {{"index", 1, "five"}, {"thumb", 2, "one1"}}},
        {17, -6, true, true, "x1", {{"index", 1, "five"}, {"thumb", 1, "one2"}}},
    };
    std::filesystem::create_directories(ZUPAN_SHOT_DIR);
    robot->setX(100);
    robot->setY(100);
    // The tip of a finger (or the palm's centre) on the stage: each part is drawn about it.
    const auto tip = [&](const char* part) {
        return robot->hand->hand->getChildByName(part)->localToGlobal({0, 0});
    };
    const auto onBead = [&](tq::Point p, int rod, const char* bead) {
        // The bead's box and the fingertip are both in stage coordinates, and the slack accepts a
        // tip just past the bead's edge.
        const tq::Rectangle box = robot->zusan->rod(rod)->getChildByName(bead)->getBounds(&harness.stage());
        const double slack = 4;
        return p.x >= box.x - slack && p.x <= box.x + box.width + slack && p.y >= box.y - slack &&
               p.y <= box.y + box.height + slack;
    };
    for (const Case& c : cases) {
        const std::string what = std::to_string(c.start) + (c.addend < 0 ? "" : "+") + std::to_string(c.addend);
        robot->setRobotMent(c.tenFirst);
        robot->setMent(c.ment);
        robot->setNum(static_cast<double>(c.start));
        robot->press(c.addend, false);
        // The loop stops before the wanted move is pushed, so that the fingers are measured while
        // the hand waits at the bead.
        for (int guard = 0; robot->hand->style() != c.pose && robot->isMove && guard < 4; ++guard) {
            settle();  // moves before the one this case looks at are pushed through
            if (robot->hand->style() != c.pose) robot->pressEnd();
        }
        settle();
        ASSERT_EQ(robot->hand->style(), c.pose) << what;
        for (const Touch& t : c.touches)
            EXPECT_TRUE(onBead(tip(t.finger), t.rod, t.bead)) << what << ": the " << t.finger << " at " << tip(t.finger)
                                                              << " is not on " << t.bead << " of rod " << t.rod;
        if (c.touches.size() == 1) {
            const char* idle = std::string(c.touches[0].finger) == "thumb" ? "index" : "thumb";
            const tq::Point palm = tip("palm");
            EXPECT_LT(std::hypot(tip(idle).x - palm.x, tip(idle).y - palm.y), 30)
                << what << ": the " << idle << " is not curled on the palm";
        }
        // The start value is part of the file name because a pose can come twice: "a5" serves both
        // 0 + 5 and 5 - 5.
        robot->pressEnd();
        harness.advance(60);
        ASSERT_TRUE(harness.screenshot(std::string(ZUPAN_SHOT_DIR) + "/pose-" + c.pose + "-from-" +
                                       std::to_string(c.start) + ".png"));
        for (int guard = 0; robot->isMove && guard < 4; ++guard) {
            settle();
            robot->pressEnd();
        }
        settle();
    }
}

// Where the lessons' shared art stands the abacus, the hand pushing its lowest beads stays
// above the subtitle band, and within the stage.
TEST_F(LessonAbacus, WhereTheLessonsStandItTheHandStaysAboveTheSubtitleBand) {
    const std::optional<tq::Json> parsed = tq::parseJson(readText(LESSON_GROUPS_FILE));
    ASSERT_TRUE(parsed) << LESSON_GROUPS_FILE;
    const tq::Json& groups = *parsed;
    const tq::Json& place = groups["abacus"][0];
    // If no subtitleBand is listed this stays 0, and the ASSERT fails instead of the hand being
    // measured against a false edge.
    double bandTop = 0;
    for (const auto& item : groups["subtitles"])
        if (item.value("symbol", "") == "subtitleBand") bandTop = item["y"].get<double>();
    ASSERT_GT(bandTop, 0);
    auto holder = std::make_shared<tq::Sprite>();
    holder->setX(place["x"].get<double>());
    holder->setY(place["y"].get<double>());
    holder->setScaleX(place["scale"].get<double>());
    holder->setScaleY(place["scale"].get<double>());
    harness.stage().addChild(holder);
    holder->addChild(robot);
    // These presses reach the fourth ones-bead on the units, tens and hundreds rods, the last
    // being the leftmost of the four.
    for (const long long addend : {4LL, 9LL, 40LL, 90LL, 400LL}) {
        robot->setNum(0);
        robot->press(addend, false);
        settle();
        // The first pass measures the waiting hand, the second the hand 60 ms into its push.
        for (int step = 0; step < 2; ++step) {
            const tq::Rectangle hand = robot->hand->getBounds(&harness.stage());
            EXPECT_LE(hand.y + hand.height, bandTop) << "pressing " << addend << (step ? ", mid-push" : "");
            EXPECT_LE(hand.x + hand.width, 1024) << "pressing " << addend;
            robot->pressEnd();
            harness.advance(60);
        }
        settle();
    }
}

// The content check warns of a hand cue within kSweepFrames of an "i": a sweep from the rest
// point must be over by then.
TEST_F(LessonAbacus, ASweepFromRestEndsWithinTheFramesTheContentCheckAllows) {
    // init tilts the rods, so all four need clearing whatever they showed. The frame count becomes
    // milliseconds at 30 frames a second; a slower sweep would need a larger kSweepFrames.
    robot->setNum(999);
    robot->init();
    harness.advance(lessonbuild::kSweepFrames * 1000.0 / 30);
    EXPECT_FALSE(robot->isMove);
    EXPECT_EQ(rodsShown(), "0000");
}
