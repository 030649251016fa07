#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Event.h"
#include "platform/module/ModuleHeap.h"

namespace tq {

using ListenerId = std::uint64_t;
using Listener = std::function<void(Event&)>;

// Something that sends events by type name. Listeners record the module running when they
// are added (ModuleScope::current()), run inside it, and never run once that module has been
// stopped. A listener tied to an owner never runs after the owner is gone. Adding or removing
// listeners while an event is being dispatched is safe: a listener removed during dispatch
// does not run, one added during dispatch runs from the next event on. An exception thrown by a
// listener is caught and written to the console.
class EventDispatcher {
public:
    EventDispatcher();
    virtual ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    // One made with `new` by a module's code is counted for that module (it holds the code
    // open) even when the host's code deletes it.
    static void* operator new(std::size_t size) {
        return moduleheap::allocateTagged(moduleheap::current(), size, 0);
    }
    static void* operator new(std::size_t size, std::align_val_t align) {
        return moduleheap::allocateTagged(moduleheap::current(), size, static_cast<std::size_t>(align));
    }
    static void operator delete(void* object) noexcept { moduleheap::releaseTagged(object); }
    static void operator delete(void* object, std::align_val_t) noexcept { moduleheap::releaseTagged(object); }

    // A strong listener: kept until removed or until this dispatcher is gone.
    ListenerId addEventListener(const std::string& type, Listener fn);
    // A weak listener: dropped, without being called, once owner has expired.
    ListenerId addEventListener(const std::string& type, Listener fn, std::weak_ptr<const void> owner);
    // Removing an unknown or removed handle does nothing.
    void removeEventListener(ListenerId id);
    bool hasEventListener(const std::string& type) const;

    // Sends the event to this object, then (when it bubbles and this is a display object)
    // to each parent up to the stage.
    void dispatchEvent(Event& event);
    void dispatchEvent(const std::string& type, bool bubbles = false);

protected:
    // The chain a bubbling event travels after this object: display objects give their parents.
    virtual std::vector<EventDispatcher*> bubbleChain() { return {}; }
    // A listener of this type was added (display objects track "enterFrame" listeners).
    virtual void listenerAdded(const std::string& type) { (void)type; }
    // Runs this object's own listeners for the event; false when dispatch must end.
    bool notify(Event& event);
    // False once this dispatcher is destroyed: lets code that sends events notice when a
    // listener destroyed the sender.
    std::shared_ptr<bool> aliveToken() const { return alive_; }
    // Keeps an object alive across a dispatch, where it is shared.
    virtual std::shared_ptr<const void> keepAlive() { return {}; }

private:
    struct Entry;
    std::vector<std::shared_ptr<Entry>> entries_;
    std::shared_ptr<bool> alive_;
};

}  // namespace tq
