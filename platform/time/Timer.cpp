#include "platform/time/Timer.h"

#include <algorithm>
#include <set>

namespace tq {

namespace {

std::set<Timer*>& liveTimers() {
    // Never destroyed: timers held by other statics may be destroyed after it otherwise.
    static auto* timers = new std::set<Timer*>;
    return *timers;
}

constexpr double kMinDelay = 1;

}  // namespace

Timer::Timer(double delayMs, int repeatCount)
    : delay_(std::max(kMinDelay, delayMs)), repeatCount_(repeatCount), module_(ModuleScope::current()) {
    if (liveTimers().empty()) {
        // One stopper for every timer: the clock cancels the module's waits, and its timers
        // must also stop counting themselves as running.
        static int handle = ModuleScope::addStopper([](ModuleId id) {
            for (Timer* t : liveTimers()) {
                if (t->module_ == id) t->stop();
            }
        });
        (void)handle;
    }
    liveTimers().insert(this);
}

Timer::~Timer() {
    stop();
    liveTimers().erase(this);
}

void Timer::setDelay(double ms) {
    delay_ = std::max(kMinDelay, ms);
    if (running()) {
        stop();
        start();
    }
}

void Timer::start() {
    if (running() || ModuleScope::isStopped(module_)) return;
    schedule(Clock::get().now() + delay_);
}

void Timer::stop() {
    if (id_) Clock::get().clearTimeout(id_);
    id_ = 0;
}

void Timer::reset() {
    stop();
    currentCount_ = 0;
}

void Timer::schedule(double due) {
    due_ = due;
    ModuleScope scope(module_);
    id_ = Clock::get().setTimeout(std::max(0.0, due - Clock::get().now()), [this] { fire(); });
}

void Timer::fire() {
    id_ = 0;
    ++currentCount_;
    // The next wait is set before the listeners run, so that stop() or reset() inside them
    // cancels it; counted from the due time, so ticks do not drift.
    bool last = repeatCount_ > 0 && currentCount_ >= repeatCount_;
    if (!last) schedule(due_ + delay_);
    auto alive = aliveToken();
    dispatchEvent(TIMER);
    if (!*alive) return;  // a listener destroyed the timer
    if (last) dispatchEvent(TIMER_COMPLETE);
}

}  // namespace tq
