#include "platform/time/Clock.h"

#include <chrono>
#include <map>
#include <unordered_map>
#include <utility>

#include "platform/app/Console.h"
#include "platform/module/ModuleCode.h"
#include "platform/module/ModuleScope.h"

namespace tq {

struct Clock::State {
    struct Entry {
        std::function<void()> fn;
        ModuleId module;
    };
    // Ordered by due time, then by the order the calls were set.
    using Key = std::pair<double, TimeoutId>;
    std::map<Key, Entry> queue;
    std::unordered_map<TimeoutId, Key> keys;

    std::map<int, std::function<void()>> pollers;
    int nextPoller = 1;

    std::function<void()> hold;
    int stopper = 0;

    void cancelModule(ModuleId id) {
        for (auto it = queue.begin(); it != queue.end();) {
            if (it->second.module == id) {
                keys.erase(it->first.second);
                it = queue.erase(it);
            } else {
                ++it;
            }
        }
    }
};

namespace {

// Ids are unique across clocks, so clearing an id of a clock that has been replaced can never
// hit a call of the new one.
TimeoutId g_nextId = 1;

// Turns of the event loop under way: module code may be closed only by the outermost one,
// between calls, where none of it can be on the stack.
int g_turns = 0;

struct Turn {
    Turn() { ++g_turns; }
    ~Turn() { --g_turns; }
    Turn(const Turn&) = delete;
    Turn& operator=(const Turn&) = delete;
    static void closeUnusedCode() {
        if (g_turns == 1) ModuleCode::closeUnused();
    }
};

std::unique_ptr<Clock>& installed() {
    // Never destroyed: the clock must outlive every timer and stage that other statics hold.
    static auto* clock = new std::unique_ptr<Clock>;
    return *clock;
}

}  // namespace

Clock::~Clock() { ModuleScope::removeStopper(state_->stopper); }

Clock::Clock() : state_(std::make_unique<State>()) {
    State* state = state_.get();
    state_->stopper = ModuleScope::addStopper([state](ModuleId id) { state->cancelModule(id); });
}

Clock& Clock::get() {
    auto& clock = installed();
    if (!clock) clock = std::make_unique<VirtualClock>();
    return *clock;
}

void Clock::use(std::unique_ptr<Clock> clock) {
    auto& slot = installed();
    std::unique_ptr<Clock> old = std::move(slot);
    slot = std::move(clock);
}

TimeoutId Clock::setTimeout(double delayMs, std::function<void()> fn) {
    if (delayMs < 0) delayMs = 0;
    TimeoutId id = g_nextId++;
    State::Key key{now() + delayMs, id};
    state_->queue.emplace(key, State::Entry{ModuleCode::keep(std::move(fn)), ModuleScope::current()});
    state_->keys.emplace(id, key);
    return id;
}

void Clock::clearTimeout(TimeoutId id) {
    auto it = state_->keys.find(id);
    if (it == state_->keys.end()) return;
    state_->queue.erase(it->second);
    state_->keys.erase(it);
}

bool Clock::pending(TimeoutId id) const { return state_->keys.count(id) > 0; }

int Clock::addPoller(std::function<void()> fn) {
    int handle = state_->nextPoller++;
    state_->pollers.emplace(handle, ModuleCode::keep(std::move(fn)));
    return handle;
}

void Clock::removePoller(int handle) { state_->pollers.erase(handle); }

void Clock::setHold(std::function<void()> waitUntilIdle) { state_->hold = ModuleCode::keep(std::move(waitUntilIdle)); }

void Clock::runDue() {
    Turn turn;
    Turn::closeUnusedCode();
    runPollers();
    const double t = now();
    while (runOneDue(t)) {
    }
}

double Clock::nextDue() const {
    if (state_->queue.empty()) return -1;
    return state_->queue.begin()->first.first;
}

bool Clock::runOneDue(double t) {
    if (state_->queue.empty()) return false;
    auto it = state_->queue.begin();
    if (it->first.first > t) return false;
    State::Entry entry = std::move(it->second);
    state_->keys.erase(it->first.second);
    state_->queue.erase(it);
    if (ModuleScope::isStopped(entry.module) || !entry.fn) return true;
    ModuleScope scope(entry.module);
    try {
        entry.fn();
    } catch (const std::exception& e) {
        trace(std::string("Error in a timed call: ") + e.what());
    } catch (...) {
        trace("Error in a timed call");
    }
    return true;
}

void Clock::runPollers() {
    // A poller may add or remove pollers; walk a copy of the handles.
    std::vector<int> handles;
    handles.reserve(state_->pollers.size());
    for (auto& [handle, fn] : state_->pollers) handles.push_back(handle);
    for (int handle : handles) {
        auto it = state_->pollers.find(handle);
        if (it == state_->pollers.end()) continue;
        auto fn = it->second;
        try {
            if (fn) fn();
        } catch (const std::exception& e) {
            trace(std::string("Error in a poller: ") + e.what());
        }
    }
}

void Clock::hold() {
    if (state_->hold) state_->hold();
}

namespace {

double steadyMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

RealClock::RealClock() : origin_(steadyMs()) {}

double RealClock::now() const { return steadyMs() - origin_; }

double RealClock::untilNextDue() const {
    double due = nextDue();
    if (due < 0) return -1;
    double wait = due - now();
    return wait > 0 ? wait : 0;
}

void VirtualClock::advance(double ms) {
    if (ms < 0) ms = 0;
    const double end = now_ + ms;
    auto nextStop = [&] {
        double due = nextDue();
        return (due >= 0 && due <= end) ? due : end;
    };
    Turn turn;
    for (;;) {
        Turn::closeUnusedCode();
        runPollers();
        double target = nextStop();
        if (target > now_) {
            hold();
            runPollers();
            // The hold may have let replies arrive that set earlier calls.
            target = nextStop();
            if (target > now_) now_ = target;
        }
        if (!runOneDue(now_) && now_ >= end) break;
    }
}

}  // namespace tq
