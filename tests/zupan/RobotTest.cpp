/*
 * Checks the abacus planner, which turns an addend into single bead moves and keeps the running
 * value. Worked plans fix the exact moves in both carry orders, other tests cover refused addends,
 * very long chains and the limits of the number range, and a random run replays plans on simulated
 * rods. The planner has state: a successful getData also moves its value on, so each test first
 * brings a robot to a start value, and the random run keeps its own beads in step with one robot
 * over thousands of sums.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "src/zupan/Robot.h"

using zupan::MoveData;
using zupan::Robot;

namespace {

using Plan = std::vector<MoveData>;

// Writes each move as [rod, beads, direction, group start], with direction 0 adding and 1
// removing, so that a failed comparison prints both plans in the notation of the table below.
std::string show(std::span<const MoveData> plan) {
    std::string out;
    for (const MoveData& m : plan)
        out += "[" + std::to_string(m.d) + "," + std::to_string(m.n) + "," + std::to_string(m.f) + "," +
               std::to_string(m.s) + "]";
    return out;
}

// One sum with the moves expected for it. Complement-first settles the rod itself before the
// carry, ten-first puts the carry on the higher rod before clearing the lower one.
struct WorkedPlan {
    long long start;
    long long addend;
    Plan complementFirst;
    Plan tenFirst;  // empty: the same as complementFirst
};

// Example 8 + 6, complement-first: the ones rod must lose 4, which is 5 up and 1 added, and then
// the tens rod takes 1. Ten-first makes the same three moves with the tens rod at the front. The 1
// in the last field marks the first move made for a digit of the addend.
const WorkedPlan kWorkedPlans[] = {
    {0, 7, {{0, 7, 0, 1}}, {}},
    {0, 10, {{1, 1, 0, 1}}, {}},
    {4, 1, {{0, 5, 0, 1}, {0, 4, 1, 0}}, {}},
    {3, 4, {{0, 5, 0, 1}, {0, 1, 1, 0}}, {}},
    {5, -2, {{0, 5, 1, 1}, {0, 3, 0, 0}}, {}},
    {6, -4, {{0, 5, 1, 1}, {0, 1, 0, 0}}, {}},
    {7, -6, {{0, 1, 1, 1}, {0, 5, 1, 0}}, {}},
    {9, -9, {{0, 4, 1, 1}, {0, 5, 1, 0}}, {}},
    {4, 6, {{0, 4, 1, 1}, {1, 1, 0, 0}}, {{1, 1, 0, 1}, {0, 4, 1, 0}}},
    {5, 5, {{0, 5, 1, 1}, {1, 1, 0, 0}}, {{1, 1, 0, 1}, {0, 5, 1, 0}}},
    {7, 5, {{0, 5, 1, 1}, {1, 1, 0, 0}}, {{1, 1, 0, 1}, {0, 5, 1, 0}}},
    {8, 6, {{0, 5, 1, 1}, {0, 1, 0, 0}, {1, 1, 0, 0}}, {{1, 1, 0, 1}, {0, 5, 1, 0}, {0, 1, 0, 0}}},
    {9, 4, {{0, 1, 1, 1}, {0, 5, 1, 0}, {1, 1, 0, 0}}, {{1, 1, 0, 1}, {0, 1, 1, 0}, {0, 5, 1, 0}}},
    {9, 1, {{0, 4, 1, 1}, {0, 5, 1, 0}, {1, 1, 0, 0}}, {{1, 1, 0, 1}, {0, 4, 1, 0}, {0, 5, 1, 0}}},
    // Ones-beads first when a small digit carries; the combined "d" motion relies on this order.
    {6, 4, {{0, 1, 1, 1}, {0, 5, 1, 0}, {1, 1, 0, 0}}, {{1, 1, 0, 1}, {0, 1, 1, 0}, {0, 5, 1, 0}}},
    {99, 1,
     {{0, 4, 1, 1}, {0, 5, 1, 0}, {1, 4, 1, 0}, {1, 5, 1, 0}, {2, 1, 0, 0}},
     {{2, 1, 0, 1}, {1, 4, 1, 0}, {1, 5, 1, 0}, {0, 4, 1, 0}, {0, 5, 1, 0}}},
    {999, 1,
     {{0, 4, 1, 1}, {0, 5, 1, 0}, {1, 4, 1, 0}, {1, 5, 1, 0}, {2, 4, 1, 0}, {2, 5, 1, 0}, {3, 1, 0, 0}},
     {{3, 1, 0, 1}, {2, 4, 1, 0}, {2, 5, 1, 0}, {1, 4, 1, 0}, {1, 5, 1, 0}, {0, 4, 1, 0}, {0, 5, 1, 0}}},
    {95, 17,
     {{1, 4, 1, 1}, {1, 5, 1, 0}, {2, 1, 0, 0}, {0, 5, 1, 1}, {0, 2, 0, 0}, {1, 1, 0, 0}},
     {{2, 1, 0, 1}, {1, 4, 1, 0}, {1, 5, 1, 0}, {1, 1, 0, 1}, {0, 5, 1, 0}, {0, 2, 0, 0}}},
    {46, 58,
     {{1, 5, 0, 1}, {0, 5, 1, 1}, {0, 3, 0, 0}, {1, 4, 1, 0}, {1, 5, 1, 0}, {2, 1, 0, 0}},
     {{1, 5, 0, 1}, {2, 1, 0, 1}, {1, 4, 1, 0}, {1, 5, 1, 0}, {0, 5, 1, 0}, {0, 3, 0, 0}}},
    {10, -1, {{1, 1, 1, 1}, {0, 9, 0, 0}}, {}},
    {13, -6, {{1, 1, 1, 1}, {0, 5, 0, 0}, {0, 1, 1, 0}}, {}},
    {15, -7, {{1, 1, 1, 1}, {0, 3, 0, 0}}, {}},
    {100, -1, {{2, 1, 1, 1}, {1, 9, 0, 0}, {0, 9, 0, 0}}, {}},
    {1000, -1, {{3, 1, 1, 1}, {2, 9, 0, 0}, {1, 9, 0, 0}, {0, 9, 0, 0}}, {}},
    {37, -37, {{1, 3, 1, 1}, {0, 2, 1, 1}, {0, 5, 1, 0}}, {}},
    {123, 456, {{2, 5, 0, 1}, {2, 1, 1, 0}, {1, 5, 0, 1}, {0, 6, 0, 1}}, {}},
    {42, 0, {}, {}},
};

// Applies one move to a rod's beads, failing the test when the move is not one a hand can make.
void applyLegally(std::vector<int>& digits, const MoveData& m, const std::string& where) {
    ASSERT_GE(m.d, 0) << where;
    ASSERT_TRUE(m.n >= 1 && m.n <= 9) << where;
    // A carry may reach a rod that was not used before; it starts out empty.
    if (m.d >= static_cast<int>(digits.size())) digits.resize(m.d + 1, 0);
    int five = digits[m.d] / 5;
    int ones = digits[m.d] % 5;
    const int sign = m.f == 0 ? 1 : -1;
    // A move of 6 to 9 works the five-bead and ones-beads together: adding 7 lowers the five-bead
    // and brings in 7 % 5 = 2 ones. A move of exactly 5 leaves the ones alone.
    if (m.n == 5 || m.n > 5) {
        ASSERT_EQ(five, m.f == 0 ? 0 : 1) << where << ": five-bead already " << (five ? "down" : "up");
        five += sign;
    }
    if (m.n != 5) {
        ASSERT_TRUE(m.n < 5 || m.f == 0) << where << ": six to nine beads are only added";
        ones += sign * (m.n % 5);
        ASSERT_TRUE(ones >= 0 && ones <= 4) << where << ": not enough ones-beads";
    }
    digits[m.d] = five * 5 + ones;
}

// Brings a new planner from zero to the value by planning it as one addend. The check is an EXPECT
// because a fatal ASSERT cannot be used in a function that returns a value.
Robot robotAt(long long value, bool tenFirst) {
    Robot robot;
    robot.setMent(tenFirst);
    EXPECT_TRUE(robot.getData(value).has_value());
    return robot;
}

}  // namespace

TEST(Robot, WorkedPlansInBothCarryOrders) {
    for (const WorkedPlan& w : kWorkedPlans) {
        for (bool tenFirst : {false, true}) {
            // An empty ten-first plan stands for "same as the other order". For 42 + 0 both are
            // empty, and the planner must then return an empty plan, not a refusal.
            const Plan& expected = tenFirst && !w.tenFirst.empty() ? w.tenFirst : w.complementFirst;
            Robot robot = robotAt(w.start, tenFirst);
            const auto plan = robot.getData(w.addend);
            const std::string where = std::to_string(w.start) + (w.addend < 0 ? "" : "+") +
                                      std::to_string(w.addend) + (tenFirst ? " ten-first" : " complement-first");
            ASSERT_TRUE(plan.has_value()) << where;
            EXPECT_EQ(show(*plan), show(expected)) << where;
            EXPECT_EQ(robot.num(), w.start + w.addend) << where;
        }
    }
}

TEST(Robot, RefusedAddendChangesNothing) {
    struct Case { long long start, addend; };
    constexpr long long kMax = std::numeric_limits<long long>::max(), kMin = std::numeric_limits<long long>::min();
    // The first three sums would fall below zero and 5 + kMax would overflow. kMin has no positive
    // counterpart in a long long, so a planner that simply negated it would overflow too.
    for (const Case c : {Case{0, -1}, Case{2, -7}, Case{37, -100}, Case{5, kMax}, Case{0, kMin}, Case{7, kMin}}) {
        Robot robot = robotAt(c.start, false);
        const std::vector<int> before = robot.zuPanSu();
        EXPECT_FALSE(robot.getData(c.addend).has_value()) << c.start << c.addend;
        // The overload that fills a caller's plan must leave the moves already in it alone when it
        // refuses.
        Robot::Plan kept;
        kept.push_back({3, 1, 0, 1});
        EXPECT_FALSE(robot.getData(c.addend, kept));
        EXPECT_EQ(show(kept), "[3,1,0,1]");
        EXPECT_EQ(robot.num(), c.start);
        EXPECT_EQ(robot.zuPanSu(), before);
        // Still plans normally afterwards.
        EXPECT_TRUE(robot.getData(1).has_value());
        EXPECT_EQ(robot.num(), c.start + 1);
    }
}

// Long carry and borrow chains through every rod fit the plan, and the caller's plan gets
// exactly the moves the planner's own does.
TEST(Robot, LongestChainsFitTheCallersPlan) {
    // 1000000000000000000 - 1 takes one bead from rod 18 and puts nine on each of the 18 rods
    // below, 19 moves in all.
    struct Case { long long start, addend; };
    for (const Case c : {Case{99999, 999999999999999999}, Case{945555454445599549, 554999555559955554},
                         Case{1000000000000000000, -1}, Case{9000000000000000000, -999999999999999999}}) {
        for (bool tenFirst : {false, true}) {
            Robot own = robotAt(c.start, tenFirst), callers = robotAt(c.start, tenFirst);
            const auto plan = own.getData(c.addend);
            Robot::Plan into;
            ASSERT_TRUE(plan.has_value());
            ASSERT_TRUE(callers.getData(c.addend, into));
            EXPECT_GT(plan->size(), 15u);
            EXPECT_EQ(show(into), show(*plan));
            EXPECT_EQ(own.num(), c.start + c.addend);
        }
    }
}

TEST(Robot, WholePartBoundsWhatAControllerIsGiven) {
    constexpr long long kMax = std::numeric_limits<long long>::max();
    // The sign is dropped, so -7.9 gives 7, and not-a-number gives 0. The last value is 2^63, the
    // first double that a long long cannot hold, so it must be held at kMax and not converted.
    const std::pair<double, long long> cases[] = {
        {12.5, 12}, {-7.9, 7}, {0, 0}, {1e18, 1000000000000000000LL}, {std::nan(""), 0},
        {1e300, kMax}, {-1e300, kMax}, {std::numeric_limits<double>::infinity(), kMax}, {9223372036854775808.0, kMax}};
    for (const auto& [value, whole] : cases) EXPECT_EQ(Robot::wholePart(value), whole) << value;
    Robot robot;
    // The magnitude of the smallest long long is one more than kMax, so setNum has to stop at
    // kMax.
    robot.setNum(std::numeric_limits<long long>::min());
    EXPECT_EQ(robot.num(), kMax);
}

TEST(Robot, NumAndNewVarRewriteTheDigits) {
    Robot robot;
    robot.setNum(305);
    EXPECT_EQ(robot.num(), 305);
    EXPECT_EQ(robot.digit(0), 5);
    EXPECT_EQ(robot.digit(1), 0);
    EXPECT_EQ(robot.digit(2), 3);
    EXPECT_EQ(robot.digit(7), 0);
    const auto plan = robot.getData(-6);  // plans from the digits just set: borrow through the zero
    ASSERT_TRUE(plan.has_value());
    // 305 - 6 = 299: the empty tens rod cannot lend, so the hundreds rod gives 1, the tens rod
    // takes 9 and the ones rod takes 10 - 6 = 4.
    EXPECT_EQ(show(*plan), "[2,1,1,1][1,9,0,0][0,4,0,0]");
    robot.newVar();
    EXPECT_EQ(robot.num(), 0);
    EXPECT_TRUE(robot.zuPanSu().empty());
    EXPECT_FALSE(robot.getData(-1).has_value());
}

// Over many random sums: every move is one a hand can make on the rod as it stands, each
// nonzero digit opens one group, and the moves leave exactly the digits of the new value.
TEST(Robot, RandomPlansAreLegalAndLandOnTheNewValue) {
    // The fixed seed repeats the same sums on every run, so a failure can be reproduced.
    std::mt19937 rng(20261227);
    for (bool tenFirst : {false, true}) {
        Robot robot;
        robot.setMent(tenFirst);
        std::vector<int> beads;
        for (int i = 0; i < 4000; ++i) {
            // The lowest addend takes the value exactly to zero, so no plan in this run may be
            // refused.
            std::uniform_int_distribution<long long> pick(-robot.num(), 99999);
            const long long addend = pick(rng);
            const auto plan = robot.getData(addend);
            ASSERT_TRUE(plan.has_value());
            const std::string where = "addend " + std::to_string(addend);
            int groups = 0;
            for (const MoveData& m : *plan) {
                applyLegally(beads, m, where);
                // A fatal check inside applyLegally only leaves that function, so the test has to
                // stop here itself.
                if (HasFatalFailure()) return;
                groups += m.s;
            }
            int nonzero = 0;
            // 95 + 17 must open two groups, one for the 1 and one for the 7; an addend such as
            // 4000 opens just one.
            for (char c : std::to_string(addend < 0 ? -addend : addend)) nonzero += c != '0';
            EXPECT_EQ(groups, nonzero) << where;
            long long shown = 0;
            for (int p = static_cast<int>(beads.size()) - 1; p >= 0; --p) shown = shown * 10 + beads[p];
            ASSERT_EQ(shown, robot.num()) << where;
            // Comparing rod by rod as well catches a digit that is wrong even though the two
            // totals agree.
            for (int p = 0; p < static_cast<int>(beads.size()); ++p) ASSERT_EQ(beads[p], robot.digit(p)) << where;
        }
    }
}
