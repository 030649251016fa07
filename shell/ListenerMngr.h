#pragma once
#include <memory>
#include <string>

#include "platform/display/EventDispatcher.h"

// Registers event handlers, weakly (the registration does not keep the owner alive, and the
// handler is dropped once the owner is gone) or strongly. Both listen at the target itself.
class ListenerMngr {
public:
    static tq::ListenerId addWeaklyEventListener(tq::EventDispatcher& target, const std::string& type,
                                                 tq::Listener handler, std::weak_ptr<const void> owner);
    static tq::ListenerId addStronglyEventListener(tq::EventDispatcher& target, const std::string& type,
                                                   tq::Listener handler);
};
