/*
 * Steps the easing class Ani by hand, without a timer, and compares each value with figures worked
 * out from the step fraction. Set gives the start, the end, the kind of motion and its factors.
 * After that each resize advances one step and returns the new value, while progress and end
 * describe where the motion stands.
 */
#include "src/aoto/Ani.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {
// Steps an Ani the way the tween's timer does and gives the step at which it lands.
int stepsToLand(Ani& ani) {
    for (int n = 1; n < 1000; ++n) {
        ani.resize();
        double p = ani.progress();
        // NaN counts as landed because progress over no distance has no value. The -1 below means
        // that 999 steps were not enough.
        if (std::isnan(p) || p > 0.995) return n;
    }
    return -1;
}
}  // namespace

TEST(Ani, KmmCoversTheStepFractionOfWhatRemains) {
    Ani ani;
    ani.Set(0, 1, "kmm", {"kmm", 1});
    // With no step given the fraction is 0.2: 0 + 0.2 * 1 = 0.2, then 0.2 + 0.2 * 0.8 = 0.36, then
    // 0.36 + 0.2 * 0.64 = 0.488.
    EXPECT_DOUBLE_EQ(ani.resize(), 0.2);
    EXPECT_DOUBLE_EQ(ani.resize(), 0.36);
    EXPECT_NEAR(ani.resize(), 0.488, 1e-12);
    EXPECT_DOUBLE_EQ(ani.end(), 1);
}

TEST(Ani, KmmLandsAfterTheStepsThePlayerBarRelyOn) {
    // Landing needs less than 0.005 of the way left. 0.8 to the 23rd power is about 0.0059 and to
    // the 24th about 0.0047; 0.5 to the 7th is about 0.0078 and to the 8th about 0.0039.
    struct Case { double step; int steps; } cases[] = {{0.2, 24}, {0.5, 8}};
    for (auto c : cases) {
        Ani ani;
        ani.Set(0, 100, "kmm", {"kmm", 100, c.step});
        EXPECT_EQ(stepsToLand(ani), c.steps) << "step " << c.step;
    }
}

TEST(Ani, MkmLandsOnTheEndAtTheFifthStep) {
    Ani ani;
    ani.Set(0, 1, "mkm", {"mkm", 1, 0.2});
    // The share of the remainder grows by 0.2 a step: 0.2 of 1, 0.4 of 0.8, 0.6 of 0.48, 0.8 of
    // 0.192, then all of the last 0.0384.
    const double expected[] = {0.2, 0.52, 0.808, 0.9616, 1};
    for (double e : expected) EXPECT_NEAR(ani.resize(), e, 1e-12);
}

TEST(Ani, ZeroOrAbsentFactorsTakeTheDefaults) {
    Ani a, b;
    a.Set(0, 10, "kmk", {"kmk", 10, 0, 0});
    b.Set(0, 10, "kmk", {"kmk", 10, 0.2, 0.8});
    for (int i = 0; i < 5; ++i) EXPECT_DOUBLE_EQ(a.resize(), b.resize());
}

TEST(Ani, NoDistanceLandsAtOnce) {
    Ani ani;
    ani.Set(5, 5, "kmm", {"kmm", 5});
    ani.resize();
    EXPECT_TRUE(std::isnan(ani.progress()));
    EXPECT_DOUBLE_EQ(ani.end(), 5);
}

TEST(Ani, MmmCoastsFromItsStartingVelocity) {
    Ani ani;
    ani.Set(0, 10, "mmm", {"mmm", 10, 0.5});
    // The first move is 0.5 * 10 = 5 and the next is half of that, 2.5.
    EXPECT_DOUBLE_EQ(ani.resize(), 5);
    EXPECT_DOUBLE_EQ(ani.resize(), 7.5);
    EXPECT_DOUBLE_EQ(ani.end(), 7.5);  // ends where it has coasted to
}
