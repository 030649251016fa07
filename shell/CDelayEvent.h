#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/EventDispatcher.h"
#include "platform/time/Clock.h"

// A table of one-shot delayed calls and events, each kept with its owner so that every pending
// call of one owner can be cancelled at once. A call whose owner has gone is dropped unrun.
class CDelayEvent {
public:
    using Owner = std::shared_ptr<tq::EventDispatcher>;

    struct Entry {
        const void* myMC = nullptr;            // the owner's identity; null for none
        std::weak_ptr<tq::EventDispatcher> owner;
        std::string myEvNm;                    // event to dispatch on the owner, "" for none
        std::function<void()> myFunc;          // the call, its arguments bound in
        tq::TimeoutId myTimer = 0;
    };

    // Slots searched; grows by 10 whenever the last one is taken, never shrinks.
    static int MAX_EVENT;

    static int addDelayEvent(const Owner& owner, double delayMs, const std::string& name);
    static int addDelayFunc(const Owner& owner, double delayMs, std::function<void()> fn);
    static int addNewDelayFunc(double delayMs, std::function<void()> fn);
    static void removeEvent(int index);
    // Every entry of this very owner; null matches the entries added without one.
    static void removeEventOf(const tq::EventDispatcher* owner);
    static void clearAllEvent();

    static CDelayEvent& getThis();
    // Whether a slot holds a pending entry.
    static bool isPending(int index);

    std::vector<std::optional<Entry>> arrTick;

private:
    CDelayEvent();
    static int add(Entry entry, double delayMs);
    static void expire(tq::TimeoutId timer);
    static void stop(std::optional<Entry>& slot);
};
