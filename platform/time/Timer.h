#pragma once
#include "platform/display/EventDispatcher.h"
#include "platform/module/ModuleScope.h"
#include "platform/time/Clock.h"

namespace tq {

// A repeating timer on the clock. Every `delay` ms while running it counts one more and sends
// "timer"; when repeatCount (> 0) is reached it stops and sends "timerComplete". repeatCount 0
// repeats forever. The timer belongs to the module running when it was made: it calls back
// inside it and stops for good when that module is stopped. Destroying a timer stops it.
class Timer : public EventDispatcher {
public:
    static constexpr const char* TIMER = "timer";
    static constexpr const char* TIMER_COMPLETE = "timerComplete";

    // Delays below 1 ms count as 1 ms, so a timer can never hold up time.
    explicit Timer(double delayMs, int repeatCount = 0);
    ~Timer() override;

    double delay() const { return delay_; }
    // Takes effect from the next tick; a running timer restarts its wait.
    void setDelay(double ms);
    int repeatCount() const { return repeatCount_; }
    void setRepeatCount(int n) { repeatCount_ = n; }
    int currentCount() const { return currentCount_; }
    bool running() const { return id_ != 0; }

    // Starting a running timer does nothing. A timer started again after it completed ticks
    // once more and completes again.
    void start();
    void stop();
    // Stops and sets currentCount to 0.
    void reset();

private:
    void schedule(double due);
    void fire();

    double delay_;
    int repeatCount_;
    int currentCount_ = 0;
    TimeoutId id_ = 0;
    double due_ = 0;
    ModuleId module_;
    int stopper_ = 0;
};

}  // namespace tq
