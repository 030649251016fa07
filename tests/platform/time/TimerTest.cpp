/*
 * Checks the repeating timer on virtual time: its tick moments, its count, and what happens when
 * listeners stop, reset, start or destroy timers while a tick is being delivered. Each test builds
 * timers with a delay in milliseconds and an optional repeat count, starts them and advances the
 * fixture's clock. Listeners write to the shared log, which stamps each entry with the current
 * time, or the test reads the count directly.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/module/ModuleScope.h"
#include "platform/time/Clock.h"
#include "platform/time/Timer.h"
#include "VirtualClockFixture.h"

namespace tq {
namespace {

class TimerTest : public VirtualClockFixture {};

TEST_F(TimerTest, RepeatsThenCompletesAtExactTimes) {
    Timer t(100, 3);
    // The count is raised before the event goes out, so the first tick reads 1 and not 0.
    t.addEventListener(Timer::TIMER, [&](Event&) { note("timer" + std::to_string(t.currentCount())); });
    t.addEventListener(Timer::TIMER_COMPLETE, [&](Event&) { note("complete"); });
    t.start();
    EXPECT_TRUE(t.running());
    // Far past the third tick at 300, which shows that the timer ends by itself and that
    // completion comes at the moment of the last tick.
    clock->advance(1000);
    EXPECT_EQ(log, (std::vector<std::string>{"timer1@100", "timer2@200", "timer3@300", "complete@300"}));
    EXPECT_FALSE(t.running());
    EXPECT_EQ(t.currentCount(), 3);
}

TEST_F(TimerTest, StopAndResetInsideTheListenerCancelTheNextTick) {
    Timer stops(20);
    stops.addEventListener(Timer::TIMER, [&](Event&) {
        note("stops");
        if (stops.currentCount() == 2) stops.stop();
    });
    Timer resets(30);
    resets.addEventListener(Timer::TIMER, [&](Event&) {
        note("resets");
        resets.reset();
    });
    stops.start();
    resets.start();
    clock->advance(200);
    // The first timer ticks at 20 and 40, then stops at a count of 2. The second ticks once at 30,
    // since reset both stops it and returns its count to 0.
    EXPECT_EQ(log, (std::vector<std::string>{"stops@20", "resets@30", "stops@40"}));
    EXPECT_EQ(stops.currentCount(), 2);
    EXPECT_EQ(resets.currentCount(), 0);
    // A stopped timer resumes counting where it stopped.
    stops.start();
    // A full new delay is waited from the restart at 200, so the third tick falls at 220.
    clock->advance(20);
    EXPECT_EQ(stops.currentCount(), 3);
}

TEST_F(TimerTest, TimerStartedInsideAnotherTimersCallbackIsHonoured) {
    Timer inner(15, 1);
    inner.addEventListener(Timer::TIMER, [&](Event&) { note("inner"); });
    Timer outer(10, 1);
    outer.addEventListener(Timer::TIMER, [&](Event&) {
        note("outer");
        inner.start();
    });
    outer.start();
    clock->advance(30);
    EXPECT_EQ(log, (std::vector<std::string>{"outer@10", "inner@25"}));
}

TEST_F(TimerTest, TicksDoNotDriftAndDelayChangesRestartTheWait) {
    Timer t(1000.0 / 3);  // not a whole number of ms
    t.start();
    // Ticks fall near 333.3, 666.7 and 1000. Rounding each wait up to 334 would put the third at
    // 1002 and leave the count at 2.
    clock->advance(1000);
    EXPECT_EQ(t.currentCount(), 3);
    // The wait starts over at 1000 with the new delay, so the next tick is at 1050 rather than
    // near 1333.3.
    t.setDelay(50);
    clock->advance(49);
    EXPECT_EQ(t.currentCount(), 3);
    clock->advance(1);
    EXPECT_EQ(t.currentCount(), 4);
}

TEST_F(TimerTest, DestroyingTheTimerInsideItsOwnListenerIsSafe) {
    auto t = std::make_unique<Timer>(10, 2);
    int ticks = 0;
    t->addEventListener(Timer::TIMER, [&](Event&) {
        ++ticks;
        // This is the unique_ptr's reset, not the timer's: it destroys the timer while its own
        // tick is still on the call stack. The second of the two ticks must then never come.
        t.reset();
    });
    t->start();
    clock->advance(100);
    EXPECT_EQ(ticks, 1);
}

TEST_F(TimerTest, ATimerOfAStoppedModuleNeverFiresAgain) {
    const ModuleId module = ModuleScope::newModule();
    std::unique_ptr<Timer> t;
    ModuleId seenIn = 0;
    {
        ModuleScope scope(module);
        // The timer belongs to the module current at its construction; the later start from
        // outside the scope does not change that.
        t = std::make_unique<Timer>(10);
        t->addEventListener(Timer::TIMER, [&](Event&) { seenIn = ModuleScope::current(); });
    }
    t->start();  // started from shell code: still the module's timer
    clock->advance(10);
    EXPECT_EQ(seenIn, module);
    ModuleScope::stopModule(module);
    EXPECT_FALSE(t->running());
    // Starting again after the module has stopped must not bring the timer back, so the count
    // stays at 1.
    t->start();
    clock->advance(100);
    EXPECT_EQ(t->currentCount(), 1);
}

TEST_F(TimerTest, ZeroDelayCountsAsOneMillisecond) {
    Timer t(0, 5);
    t.start();
    // Ticks at 1, 2 and 3. Taken literally, a delay of 0 would run through all five repeats
    // without time moving.
    clock->advance(3);
    EXPECT_EQ(t.currentCount(), 3);
}

}  // namespace
}  // namespace tq
