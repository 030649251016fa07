#pragma once
#include <cstdint>
#include <functional>
#include <memory>

namespace tq {

using TimeoutId = std::uint64_t;

// The one clock of the process. Everything that waits (frame ticks, timers, one-shot calls,
// the mixer's sample requests, web polling) waits on it, so tests can run on virtual time.
// Real time in the application (RealClock), virtual time in tests and headless runs
// (VirtualClock). Single-threaded.
class Clock {
public:
    virtual ~Clock();

    // The clock in use; a VirtualClock until the application installs a RealClock.
    static Clock& get();
    // Replaces the clock in use; pending timeouts of the old clock are dropped.
    static void use(std::unique_ptr<Clock> clock);

    // Milliseconds since this clock started.
    virtual double now() const = 0;

    // One-shot call after delayMs (>= 0). Records ModuleScope::current() and calls back inside
    // it; never calls back for a stopped module. Calls due at the same time run in the order
    // they were set.
    TimeoutId setTimeout(double delayMs, std::function<void()> fn);
    // Clearing a fired, cleared or unknown id does nothing.
    void clearTimeout(TimeoutId id);
    bool pending(TimeoutId id) const;

    // Runs on every turn of the event loop and before each step of virtual time (web polling).
    int addPoller(std::function<void()> fn);
    void removePoller(int handle);

    // Virtual time only: called before time passes, so that a web request in flight can hold
    // time back until the network is idle. The real clock never calls it.
    void setHold(std::function<void()> waitUntilIdle);

    // Runs the pollers, then every timeout due at or before now(), in time order.
    virtual void runDue();

protected:
    Clock();
    struct State;
    std::unique_ptr<State> state_;
    // The earliest pending due time, or a negative value when nothing is pending.
    double nextDue() const;
    // Runs the single earliest timeout if it is due at or before t; false when none is.
    bool runOneDue(double t);
    void runPollers();
    void hold();
};

// Wall-clock time, for the application's event loop.
class RealClock : public Clock {
public:
    RealClock();
    double now() const override;
    // Milliseconds until the next timeout is due (0 if one is due now, a negative value if none).
    double untilNextDue() const;

private:
    double origin_;
};

// Time that passes only when told. advance() runs every due timeout (and so every frame tick
// and timer) in time order, each at its own moment; a timeout set inside a callback is
// honoured within the same advance if it falls due before its end.
class VirtualClock : public Clock {
public:
    double now() const override { return now_; }
    void advance(double ms);

private:
    double now_ = 0;
};

}  // namespace tq
