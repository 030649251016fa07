/*
 * Stores listeners in the order they were added and runs them for events. dispatchEvent fixes the
 * route first, the object itself and then its bubbling chain, and calls notify at each stop; a
 * false result ends the trip. Entries are shared, so a snapshot being walked still sees through
 * the flag that one was removed. Errors in a listener are traced and do not stop the others.
 */
#include "platform/display/EventDispatcher.h"

#include <algorithm>

#include "platform/app/Console.h"
#include "platform/module/ModuleScope.h"
#include "platform/module/ModuleCode.h"

namespace tq {

struct EventDispatcher::Entry {
    ListenerId id;
    std::string type;
    Listener fn;
    bool weak = false;
    std::weak_ptr<const void> owner;
    ModuleId module;
    bool removed = false;

    bool dead() const { return removed || (weak && owner.expired()) || ModuleScope::isStopped(module); }
};

namespace {
// Shared by all dispatchers, so a handle from one matches nothing in another; numbering starts
// above 0.
ListenerId g_nextListener = 1;
}

EventDispatcher::EventDispatcher() : alive_(std::make_shared<bool>(true)) {}

EventDispatcher::~EventDispatcher() {
    *alive_ = false;
    // A notify still running may hold these entries in its snapshot.
    for (auto& e : entries_) e->removed = true;
}

ListenerId EventDispatcher::addEventListener(const std::string& type, Listener fn) {
    auto entry = std::make_shared<Entry>();
    entry->id = g_nextListener++;
    entry->type = type;
    entry->fn = ModuleCode::keep(std::move(fn));
    entry->module = ModuleScope::current();
    entries_.push_back(entry);
    listenerAdded(type);
    return entry->id;
}

ListenerId EventDispatcher::addEventListener(const std::string& type, Listener fn, std::weak_ptr<const void> owner) {
    ListenerId id = addEventListener(type, std::move(fn));
    // The call above appended the entry, so back() is the new one as long as listenerAdded adds no
    // listener itself.
    entries_.back()->weak = true;
    entries_.back()->owner = std::move(owner);
    return id;
}

void EventDispatcher::removeEventListener(ListenerId id) {
    auto it = std::find_if(entries_.begin(), entries_.end(), [id](auto& e) { return e->id == id; });
    if (it == entries_.end()) return;
    (*it)->removed = true;
    entries_.erase(it);
}

bool EventDispatcher::hasEventListener(const std::string& type) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](auto& e) { return e->type == type && !e->dead(); });
}

bool EventDispatcher::notify(Event& event) {
    // Drop what can never run again, then walk a snapshot so that listeners may add and remove.
    std::erase_if(entries_, [](auto& e) {
        if (!e->dead()) return false;
        e->removed = true;
        return true;
    });
    std::vector<std::shared_ptr<Entry>> snapshot;
    for (auto& e : entries_) {
        if (e->type == event.type()) snapshot.push_back(e);
    }
    // True lets the event travel on past an object with no listeners for it.
    if (snapshot.empty()) return true;
    // A copy, because a listener may destroy this dispatcher and alive_ with it.
    std::shared_ptr<bool> alive = alive_;
    event.currentTarget_ = this;
    for (auto& e : snapshot) {
        // An earlier listener in this round may have removed this one, stopped its module or
        // released its owner.
        if (e->dead()) continue;
        // The owner must stay alive while its listener runs.
        std::shared_ptr<const void> owner = e->weak ? e->owner.lock() : nullptr;
        if (e->weak && !owner) continue;
        Listener fn = e->fn;  // the listener may remove itself while it runs
        {
            ModuleScope scope(e->module);
            try {
                fn(event);
            } catch (const std::exception& ex) {
                trace("Error in a listener for \"" + event.type() + "\": " + ex.what());
            } catch (...) {
                trace("Error in a listener for \"" + event.type() + "\"");
            }
        }
        if (!*alive || event.immediatePropagationStopped()) return false;
    }
    return true;
}

void EventDispatcher::dispatchEvent(Event& event) {
    std::shared_ptr<const void> hold = keepAlive();
    std::vector<EventDispatcher*> chain;
    // The route is settled before any listener runs, so moving the target during dispatch does not
    // change it.
    if (event.bubbles()) chain = bubbleChain();
    // Keep every object on the way alive while the event travels.
    std::vector<std::shared_ptr<const void>> holds;
    for (EventDispatcher* d : chain) holds.push_back(d->keepAlive());

    // An event sent again starts afresh.
    event.propagationStopped_ = event.immediateStopped_ = false;
    event.target_ = this;
    event.phase_ = EventPhase::AtTarget;
    bool go = notify(event);
    // When the target was destroyed notify gives false, and from here on only the event and locals
    // are used.
    if (go && !event.propagationStopped()) {
        event.phase_ = EventPhase::Bubbling;
        for (std::size_t i = 0; i < chain.size(); ++i) {
            if (!holds[i]) continue;  // not shared: may be gone, skip it
            if (!chain[i]->notify(event) || event.propagationStopped()) break;
        }
    }
    event.currentTarget_ = nullptr;
    event.phase_ = EventPhase::None;
}

void EventDispatcher::dispatchEvent(const std::string& type, bool bubbles) {
    Event e(type, bubbles);
    dispatchEvent(e);
}

}  // namespace tq
