/*
 * Runs the practice abacus, where a press needs no cue: once started, it pushes bead after bead as
 * time advances and then fires endMove. The host has to build the rods with reSet before use. Rods
 * and planner are set separately here: setNum changes the rods alone, while a press plans from the
 * planner's value and brings the rods in step first. Sweeps share isMove with presses but do not
 * fire endMove, so a host has to poll for their end.
 */
#include <gtest/gtest.h>

#include <deque>
#include <string>

#include "AbacusFixture.h"
#include "platform/display/Sprite.h"
#include "src/zupan/ZupanRobotA.h"

using zupan::practice_a::ZupanRobot;

namespace {

class PracticeAbacusA : public AbacusFixture {
protected:
    void SetUp() override {
        robot = ZupanRobot::create(*library);
        ASSERT_TRUE(robot);
        harness.stage().addChild(robot);
        // The leftmost rod goes to x 48 and the others follow 57 apart, which puts rod 0 at 48 + 3
        // * 57 = 219.
        robot->reSet(1, 1, 4, 48, 57);
        robot->setSpeed(0.1);
        robot->endMove = [this] { ++ended; };
        // The hand is found by its place among the robot's children, so a change in the order they
        // are added breaks this lookup.
        hand = std::dynamic_pointer_cast<zupan::Hand>(robot->getChildAt(2));
        ASSERT_TRUE(hand) << "the hand is the abacus's third display child";
    }

    std::string rodsShown() const { return rods(*robot->zusan); }

    // The abacus standing at v, rods and planner alike, as a host's earlier presses leave it.
    void standAt(long long v) {
        // The first two calls put v into the planner. setNum alone would leave the planner on its
        // old value, and the next press would start from there.
        robot->robot.newVar();
        robot->robot.getData(v);
        robot->setNum(static_cast<double>(v));
    }

    std::shared_ptr<ZupanRobot> robot;
    std::shared_ptr<zupan::Hand> hand;
    int ended = 0;
};

}  // namespace

TEST_F(PracticeAbacusA, TheHostBuildsItAndTheHandRestsBesideTheRightmostRod) {
    const double xs[] = {219, 162, 105, 48};
    for (int i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(robot->zusan->rod(i)->x(), xs[i]);
    EXPECT_TRUE(near(robot->restPoint(), {209, 80}));
    EXPECT_TRUE(near(posePoint(*hand), {209, 80})) << "placed there at once";
    EXPECT_NEAR(robot->speed(), 0.37, 1e-9);
    // The frame keeps its own art and puts the rods behind it, the marks in front.
    const auto& frame = *robot->zusan;
    // The rods are added leftmost first, so rod 3 is at index 0 and rod 0 at index 3. Lower
    // indexes are drawn first, which puts "outer" at index 4 in front of them.
    EXPECT_EQ(frame.getChildIndex(frame.rod(3).get()), 0);
    EXPECT_EQ(frame.getChildIndex(frame.rod(0).get()), 3);
    EXPECT_EQ(frame.getChildAt(4)->name(), "outer");
    EXPECT_NEAR(frame.getChildAt(4)->scaleX(), 2.67, 1e-9);
}

TEST_F(PracticeAbacusA, APressPushesEveryBeadWithoutWaitingAndEndsOnce) {
    standAt(9);
    robot->press(4);  // complement first, one push per move: -1, -5, +10
    EXPECT_TRUE(robot->isMove);
    harness.advance(5000);
    EXPECT_EQ(clicks(), 3);
    EXPECT_EQ(rodsShown(), "0130");
    EXPECT_FALSE(robot->isMove);
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(near(posePoint(*hand), robot->restPoint()));
}

TEST_F(PracticeAbacusA, NumChangesTheRodsOnlyAndThePressPlansFromThePlannersValue) {
    standAt(3);
    // The rods show 21 while the planner still holds 3. The press sets the rods back to 3 and adds
    // 5, so both end on 8 and the 21 is lost.
    robot->setNum(21);
    EXPECT_EQ(rodsShown(), "0210");
    EXPECT_EQ(robot->num(), 3) << "the planner keeps its value";
    robot->press(5, false);
    harness.advance(3000);
    EXPECT_EQ(rodsShown(), "0080");
    EXPECT_EQ(robot->num(), 8);
}

// The dictation games feed their cue queue from endMove, only while the abacus is idle.
TEST_F(PracticeAbacusA, AHostsCueQueueRunsToItsEnd) {
    // The sweep clears the 77, then 3, 40 and -1 add up to 42. "00" only moves the hand beside rod
    // 2 and leaves the value alone.
    std::deque<std::string> cues = {"+", "3", "00", "40", "-1", "="};
    std::function<void()> feed = [&] {
        while (!robot->isMove && !cues.empty()) {
            // The cue is copied and removed before it is carried out, because a press can fire
            // endMove and so call feed again from inside this loop; the inner call must find the
            // next cue.
            const std::string cue = cues.front();
            cues.pop_front();
            // The test for a cue made of zeros has to come before stoll, which would read "00" as
            // a press of 0. "40" has another digit and goes to press.
            if (cue == "+") robot->negi();
            else if (cue == "=") robot->hui = true, robot->huiwei();
            else if (cue.find_first_not_of('0') == std::string::npos) robot->handInt(static_cast<int>(cue.size()));
            else robot->press(std::stoll(cue), false);
        }
    };
    robot->endMove = feed;
    robot->setNum(77);
    robot->tergi(false);
    feed();
    // At most 100 rounds of 200 ms, so a queue that gets stuck fails the checks below instead of
    // hanging the test.
    for (int i = 0; i < 100 && !cues.empty(); ++i) {
        harness.advance(200);
        feed();  // the sweep ends without endMove; the host polls as its own timer would
    }
    harness.advance(3000);
    EXPECT_TRUE(cues.empty());
    EXPECT_EQ(rodsShown(), "0420");
    EXPECT_EQ(robot->num(), 42);
    EXPECT_FALSE(robot->isMove);
}

TEST_F(PracticeAbacusA, CancelStopsASweepButNotAPressInFlight) {
    robot->setNum(33);
    robot->negi();
    harness.advance(400);
    robot->cancelPlay();
    const std::string shown = rodsShown();
    harness.advance(3000);
    EXPECT_EQ(rodsShown(), shown);
    EXPECT_TRUE(robot->isMove) << "a cancelled sweep stays unfinished";

    // setNum(33) did not reach the planner, so this press starts from 0 and shows 8. It also takes
    // over the isMove left true by the cancelled sweep.
    robot->press(8);
    harness.advance(20);
    robot->cancelPlay();
    harness.advance(5000);
    EXPECT_FALSE(robot->isMove) << "the press runs on to its end";
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(rodsShown(), "0080");
}

TEST_F(PracticeAbacusA, SweepClearsTheRodsAndReturnsHome) {
    robot->setNum(305);
    robot->negi();
    // 305 fills two rods, so there are two clicks; the tens rod shows 0 and is passed silently.
    harness.advance(6000);
    EXPECT_EQ(rodsShown(), "0000");
    EXPECT_EQ(clicks(), 2);
    EXPECT_FALSE(robot->isMove);
    EXPECT_EQ(ended, 0);
    EXPECT_TRUE(near(posePoint(*hand), robot->restPoint()));
}

TEST_F(PracticeAbacusA, HandTargetHeadsStraightForTheTargetInItsPose) {
    auto target = std::make_shared<tq::Sprite>();
    target->setX(20);
    target->setY(30);
    harness.stage().addChild(target);
    robot->setX(300);  // no offset is applied: the target's own coordinates count
    robot->handXY(100, 100);
    harness.advance(2000);
    hand->setStyle("a2");
    const tq::Point start{hand->x(), hand->y()};
    robot->handTarget(target);
    // Time for one step: the hand covers 0.37 of the distance left. From (100, 100) towards (20,
    // 30) that would give (70.4, 74.1).
    harness.advance(20);
    EXPECT_NEAR(hand->x(), start.x + 0.37 * (20 - start.x), 1e-9);
    EXPECT_NEAR(hand->y(), start.y + 0.37 * (30 - start.y), 1e-9);
    EXPECT_EQ(hand->style(), "a2");
    harness.advance(2000);
    EXPECT_NEAR(hand->x(), 20, 0.01);
    EXPECT_NEAR(hand->y(), 30, 0.01);
}

TEST_F(PracticeAbacusA, CombinedMotionsAsTheDemonstrationUsesThem) {
    // The order of moves is set first because setMent picks the pairing rule from it.
    robot->setRobotMent(true);
    robot->setMent(true);
    standAt(9);
    robot->press(4);  // ten first: +10 alone, then -1 and -5 together
    harness.advance(5000);
    EXPECT_EQ(clicks(), 2);
    EXPECT_EQ(rodsShown(), "0130");
    EXPECT_EQ(ended, 1);
}

TEST_F(PracticeAbacusA, MentalModeKeepsCountWithoutRods) {
    robot->setAmsan(false);
    EXPECT_EQ(robot->zusan->getChildIndex(robot->zusan->rod(0).get()), -1);
    // With the rods off the display, the press still runs through its moves, updates the planner
    // and fires endMove.
    robot->press(6);
    harness.advance(3000);
    EXPECT_EQ(robot->num(), 6);
    EXPECT_EQ(ended, 1);
}
