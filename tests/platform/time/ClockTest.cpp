/*
 * Exercises the clock that callbacks are scheduled on, first in its virtual form and then in its
 * real one. Virtual-clock tests share one path: set timeouts, hooks or pollers, call advance with
 * a span in milliseconds, then compare the recorded calls with the expected ones. Time stands
 * still between advances, so exact moments can be asserted. The module tests add a second piece of
 * shared state, the current module, and the lifetime test swaps the process-wide clock itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/module/ModuleScope.h"
#include "platform/time/Clock.h"
#include "VirtualClockFixture.h"

namespace tq {
namespace {

class VirtualClockTest : public VirtualClockFixture {};

TEST_F(VirtualClockTest, TimeoutsRunInTimeOrderEachAtItsOwnMoment) {
    clock->setTimeout(30, [&] { note("c"); });
    clock->setTimeout(10, [&] { note("a"); });
    clock->setTimeout(10, [&] { note("b"); });  // same moment: in the order they were set
    clock->setTimeout(31, [&] { note("late"); });
    // The bound is inclusive: the call due at exactly 30 runs now, while the one due at 31 waits
    // for the next advance.
    clock->advance(30);
    EXPECT_EQ(log, (std::vector<std::string>{"a@10", "b@10", "c@30"}));
    EXPECT_EQ(clock->now(), 30);
    clock->advance(1);
    EXPECT_EQ(log.back(), "late@31");
}

TEST_F(VirtualClockTest, TimeoutSetInsideCallbackIsHonouredWithinTheSameAdvance) {
    clock->setTimeout(10, [&] {
        note("first");
        clock->setTimeout(5, [&] {
            note("second");
            // A delay counts from the moment the callback runs, not from the end of the advance:
            // 10 + 5 = 15, and 0 more is still 15.
            clock->setTimeout(0, [&] { note("third"); });
        });
        // Due at 10 + 100 = 110, past the 50 reached here, so it must be missing from the log.
        clock->setTimeout(100, [&] { note("beyond"); });
    });
    clock->advance(50);
    EXPECT_EQ(log, (std::vector<std::string>{"first@10", "second@15", "third@15"}));
}

TEST_F(VirtualClockTest, ClearingFiredClearedOrUnknownIdsDoesNothing) {
    int runs = 0;
    TimeoutId fired = clock->setTimeout(1, [&] { ++runs; });
    TimeoutId cleared = clock->setTimeout(5, [&] { ++runs; });
    TimeoutId kept = clock->setTimeout(5, [&] { ++runs; });
    // At time 2 the call due at 1 has fired and the two due at 5 still wait, which gives one id of
    // each sort to clear.
    clock->advance(2);
    EXPECT_FALSE(clock->pending(fired));
    clock->clearTimeout(cleared);
    clock->clearTimeout(cleared);
    clock->clearTimeout(fired);
    clock->clearTimeout(987654);
    EXPECT_TRUE(clock->pending(kept));
    clock->advance(10);
    // One run from the fired call and one from the kept call; the cleared one adds nothing.
    EXPECT_EQ(runs, 2);
}

TEST_F(VirtualClockTest, CallbackCancellingALaterOneAtTheSameMomentStopsIt) {
    TimeoutId victim = 0;
    bool ran = false;
    // The id is captured by reference because it is assigned after this call is set; the callback
    // reads it at time 10.
    clock->setTimeout(10, [&] { clock->clearTimeout(victim); });
    victim = clock->setTimeout(10, [&] { ran = true; });
    clock->advance(20);
    EXPECT_FALSE(ran);
}

TEST_F(VirtualClockTest, HoldIsAskedBeforeTimePassesAndPollersRunEachStep) {
    std::vector<double> holds;
    int polls = 0;
    clock->setHold([&] { holds.push_back(clock->now()); });
    int poller = clock->addPoller([&] { ++polls; });
    clock->setTimeout(10, [] {});
    clock->advance(25);
    // Before moving to 10, and before moving on to 25.
    EXPECT_EQ(holds, (std::vector<double>{0, 10}));
    // The number of steps in an advance is left open, so the test asks just for some polling.
    EXPECT_GT(polls, 0);
    clock->removePoller(poller);
    int before = polls;
    clock->advance(5);
    EXPECT_EQ(polls, before);
}

TEST_F(VirtualClockTest, AReplyArrivingDuringTheHoldRunsBeforeTimeMoves) {
    bool sent = false;
    std::vector<std::string> order;
    clock->setHold([&] {
        // The hold is asked again before later moves; without this flag each of them would add
        // another reply.
        if (sent) return;
        sent = true;
        clock->setTimeout(0, [&] { order.push_back("reply@" + std::to_string(int(clock->now()))); });
    });
    clock->setTimeout(100, [&] { order.push_back("timeout"); });
    clock->advance(200);
    EXPECT_EQ(order, (std::vector<std::string>{"reply@0", "timeout"}));
}

TEST_F(VirtualClockTest, TimeoutsRunInsideTheirModuleAndNeverForAStoppedOne) {
    const ModuleId a = ModuleScope::newModule(), b = ModuleScope::newModule();
    std::vector<ModuleId> seen;
    {
        // The module current when setTimeout is called is the one the callback later runs in,
        // although advance is called outside both scopes.
        ModuleScope scope(a);
        clock->setTimeout(10, [&] { seen.push_back(ModuleScope::current()); });
    }
    {
        ModuleScope scope(b);
        clock->setTimeout(10, [&] { seen.push_back(ModuleScope::current()); });
        clock->setTimeout(20, [&] { seen.push_back(ModuleScope::current()); });
    }
    clock->advance(10);
    // Both calls due at 10 have run by now. The one b set for 20 is still waiting and must be
    // dropped, so b appears once.
    ModuleScope::stopModule(b);
    clock->advance(20);
    EXPECT_EQ(seen, (std::vector<ModuleId>{a, b}));
    EXPECT_EQ(ModuleScope::current(), kShellModule);
}

TEST_F(VirtualClockTest, AThrowingCallbackDoesNotStopTheOthers) {
    bool later = false;
    // The exception must end inside advance: if it came out, the call due at 2 would not run.
    clock->setTimeout(1, [] { throw std::runtime_error("boom"); });
    clock->setTimeout(2, [&] { later = true; });
    clock->advance(5);
    EXPECT_TRUE(later);
}

TEST(ClockLifetimeTest, AReplacedOrDestroyedClockNeverTouchesTheOneInUse) {
    Clock::use(std::make_unique<VirtualClock>());
    TimeoutId old = Clock::get().setTimeout(10, [] {});
    Clock::use(std::make_unique<VirtualClock>());  // the old clock's calls are dropped
    bool ran = false;
    Clock::get().setTimeout(10, [&] { ran = true; });
    // The old id must not match the timeout just set. If both clocks numbered their timeouts from
    // the same start, this would cancel the new call and ran would stay false.
    Clock::get().clearTimeout(old);  // e.g. a stage made on the old clock, destroyed now
    { RealClock local; }
    ModuleScope::stopModule(ModuleScope::newModule());  // must not reach the destroyed clock
    static_cast<VirtualClock&>(Clock::get()).advance(10);
    EXPECT_TRUE(ran);
}

TEST(RealClockTest, TimeMovesForwardAndDueCallsRun) {
    RealClock clock;
    double t0 = clock.now();
    // A negative answer means nothing is waiting; 0 means a call is due already, as the zero-delay
    // timeout shows next.
    EXPECT_LT(clock.untilNextDue(), 0);
    bool ran = false;
    clock.setTimeout(0, [&] { ran = true; });
    EXPECT_EQ(clock.untilNextDue(), 0);
    clock.runDue();
    EXPECT_TRUE(ran);
    EXPECT_GE(clock.now(), t0);
}

}  // namespace
}  // namespace tq
