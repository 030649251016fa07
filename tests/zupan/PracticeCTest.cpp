/*
 * Drives the practice abacus robot on a test stage: it rebuilds it for different rod counts, sets
 * and presses numbers, and taps its marks and beads. SetUp makes the robot from the art library
 * and puts it on the stage before each test. Every test then calls reSet first, because the rods
 * it checks come from that call. Bead states are compared as text with the highest rod first.
 */
#include <gtest/gtest.h>

#include "AbacusFixture.h"
#include "src/zupan/ZupanRobotC.h"

using zupan::practice_c::ZupanRobot;

namespace {

class PracticeAbacusC : public AbacusFixture {
protected:
    void SetUp() override {
        robot = ZupanRobot::create(*library);
        ASSERT_TRUE(robot);
        harness.stage().addChild(robot);
    }
    std::shared_ptr<ZupanRobot> robot;
};

}  // namespace

TEST_F(PracticeAbacusC, RebuiltForEachProblemSetWithTheUnitOnTheRightmostRod) {
    struct Case { int total; std::vector<double> xs; tq::Point rest; double width; };
    // The last rod stays at x 48 and each further rod adds 55, so with five rods rod 0 stands at
    // 48 + 4 * 55 = 268. The third case goes back to three rods, so that anything left over from
    // the five-rod build would show.
    const Case cases[] = {
        {3, {158, 103, 48}, {203, 80}, 206},
        {5, {268, 213, 158, 103, 48}, {313, 80}, 316},
        {3, {158, 103, 48}, {203, 80}, 206},
    };
    for (const Case& c : cases) {
        robot->reSet(0, 0, c.total);
        ASSERT_EQ(robot->zusan->rodCount(), c.total);
        for (int i = 0; i < c.total; ++i) EXPECT_DOUBLE_EQ(robot->zusan->rod(i)->x(), c.xs[i]);
        EXPECT_TRUE(near(robot->restPoint(), c.rest)) << c.total;
        auto hand = std::dynamic_pointer_cast<zupan::Hand>(robot->getChildAt(2));
        ASSERT_TRUE(hand) << "the hand is the third display child";
        EXPECT_TRUE(near(posePoint(*hand), c.rest));
        EXPECT_NEAR(robot->zusan->width(), c.width, 1) << "the drill reads the frame's width";
        // Marks: the unit mark on rod 0 and a place mark three rods on, nothing else.
        int marks = 0;
        for (const auto& child : robot->zusan->children())
            marks += std::dynamic_pointer_cast<zupan::ZuSanR>(child) == nullptr && child->name() != "toll";
        EXPECT_EQ(marks, c.total > 3 ? 2 : 1) << c.total;
    }
}

TEST_F(PracticeAbacusC, NumSetsThePlannerAndTheRods) {
    robot->reSet(0, 0, 5);
    robot->setNum(0);
    robot->tergi();
    EXPECT_EQ(rods(*robot->zusan), "LLLLL");
    EXPECT_EQ(clicks(), 2);
    robot->setNum(4096);
    EXPECT_EQ(rods(*robot->zusan), "04096");
    EXPECT_EQ(robot->num(), 4096);
    // 4096 + 4: the ones rod drops 1 and 5, the tens rod drops 4 and 5, and the hundreds rod takes
    // 1.
    robot->press(4);  // five moves at the practice hand's own pace
    harness.advance(10000);
    EXPECT_FALSE(robot->isMove);
    EXPECT_EQ(rods(*robot->zusan), "04100");
}

TEST_F(PracticeAbacusC, MarksTakeNoPointer) {
    robot->reSet(0, 0, 5);
    robot->setX(100);
    robot->setY(100);
    int hits = 0;
    for (const auto& child : robot->zusan->children())
        child->addEventListener("mouseDown", [&](tq::Event&) { ++hits; });
    robot->zusan->addEventListener("mouseDown", [&](tq::Event&) { ++hits; });
    harness.tap(100 + 268, 100 + 49);  // the unit mark on the beam
    harness.tap(100 + 268, 100 + 70);  // a bead
    EXPECT_EQ(hits, 0);
}
