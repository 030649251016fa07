/*
 * Runs Animaction tweens on a sprite's properties under a virtual clock, so that the steps can be
 * counted. The constructor's 20 is the time between steps in milliseconds; start takes the first
 * step itself and each further 20 ms takes one more. freshClock comes first in each test so that
 * the tween runs on the new clock.
 */
#include "src/aoto/Animaction.h"

#include <gtest/gtest.h>

#include "platform/display/Sprite.h"

namespace {
tq::VirtualClock& freshClock() {
    tq::Clock::use(std::make_unique<tq::VirtualClock>());
    return static_cast<tq::VirtualClock&>(tq::Clock::get());
}
}  // namespace

TEST(Animaction, LandsExactlyAndReportsCompletionOneStepLater) {
    auto& clock = freshClock();
    auto bar = std::make_shared<tq::Sprite>();
    bar->setAlpha(0);
    int completions = 0;
    Animaction tween(20);
    tween.start(bar, {{"alpha", {"kmm", 1, 0.2}}}, [&](const Animaction::Target&) { ++completions; });
    EXPECT_DOUBLE_EQ(bar->alpha(), 0.2);  // the first step runs at once

    // With a step of 0.2 the rest shrinks to 0.8 of itself each time and first falls below 0.005
    // at step 24. The landing then sets alpha to exactly 1 instead of leaving it near 0.995.
    clock.advance(22 * 20);  // steps 2 to 23
    EXPECT_LT(bar->alpha(), 1);
    clock.advance(20);  // step 24 lands
    EXPECT_DOUBLE_EQ(bar->alpha(), 1);
    EXPECT_EQ(completions, 0);
    clock.advance(20);  // step 25 reports
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(tween.running());
}

TEST(Animaction, RestartRebasesOnTheCurrentValueWithoutAJump) {
    auto& clock = freshClock();
    auto bar = std::make_shared<tq::Sprite>();
    Animaction tween(20);
    tween.start(bar, {{"y", {"kmm", 100, 0.5}}});
    clock.advance(40);
    // Three steps have run, one in start and two in the 40 ms: 50, 75, 87.5. The restart begins
    // from 87.5, and its immediate first step gives 93.75.
    const double before = bar->y();
    tween.start(bar, {{"y", {"kmm", 100, 0.5}}});
    EXPECT_GT(bar->y(), before);
    EXPECT_DOUBLE_EQ(bar->y(), before + (100 - before) * 0.5);
}

TEST(Animaction, CloseStopsWhereItStands) {
    auto& clock = freshClock();
    auto bar = std::make_shared<tq::Sprite>();
    Animaction tween(20);
    tween.start(bar, {{"x", {"kmm", 50}}});
    tween.close();
    const double x = bar->x();
    // Ten more steps would fit into 200 ms, so a timer still running would move x.
    clock.advance(200);
    EXPECT_DOUBLE_EQ(bar->x(), x);
}
