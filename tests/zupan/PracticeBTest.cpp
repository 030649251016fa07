/*
 * Checks that cancelPlay halts this abacus's press in mid-flight: the hand stays put, isMove stays
 * true and endMove does not fire until a later press takes over and ends.
 */
#include <gtest/gtest.h>

#include "AbacusFixture.h"
#include "src/zupan/ZupanRobotB.h"

using zupan::practice_b::ZupanRobot;

TEST_F(AbacusFixture, PracticeBCancelHaltsAPressWhereItIs) {
    auto robot = ZupanRobot::create(*library);
    ASSERT_TRUE(robot);
    harness.stage().addChild(robot);
    robot->reSet(1, 1, 4, 48, 57);
    int ended = 0;
    robot->endMove = [&] { ++ended; };
    robot->setRobotMent(true);
    robot->setMent(true);
    robot->press(17, false);
    harness.advance(40);
    robot->cancelPlay();
    auto hand = robot->getChildAt(2);
    const tq::Point stopped{hand->x(), hand->y()};
    harness.advance(5000);
    EXPECT_TRUE(robot->isMove) << "a halted press does not end";
    EXPECT_EQ(ended, 0);
    EXPECT_DOUBLE_EQ(hand->x(), stopped.x);
    EXPECT_DOUBLE_EQ(hand->y(), stopped.y);

    // The next press starts from the planner's value, the rods brought in step first.
    robot->press(2, false);
    harness.advance(5000);
    EXPECT_FALSE(robot->isMove);
    EXPECT_EQ(ended, 1);
    // The planner already held 17 when the first press was halted, so 17 + 2 shows 19.
    EXPECT_EQ(rods(*robot->zusan), "0190");
}
