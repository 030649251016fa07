/*
 * Forwards each registration to the target's own addEventListener and returns its listener id; the
 * weak form also hands over an owner, the strong form gives none.
 */
#include "shell/ListenerMngr.h"

tq::ListenerId ListenerMngr::addWeaklyEventListener(tq::EventDispatcher& target, const std::string& type,
                                                    tq::Listener handler, std::weak_ptr<const void> owner) {
    return target.addEventListener(type, std::move(handler), std::move(owner));
}

tq::ListenerId ListenerMngr::addStronglyEventListener(tq::EventDispatcher& target, const std::string& type,
                                                      tq::Listener handler) {
    return target.addEventListener(type, std::move(handler));
}
