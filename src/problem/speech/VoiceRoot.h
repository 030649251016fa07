#pragma once
#include <functional>
#include <memory>

#include "platform/module/ModuleCode.h"

namespace tq {
class EventDispatcher;
}

namespace speech {

class VoiceReader;

// A voice module's root as its host sees it: the reader, and the Enter and Escape keys routed
// to the host's pages. A host finds it on the loaded root with dynamic_pointer_cast.
class __attribute__((visibility("default"))) VoiceRoot {
public:
    virtual ~VoiceRoot();

    // Called on Enter and on Escape; failures, an unset slot included, are ignored.
    tq::KeptFunction<void()> nextPage;
    tq::KeptFunction<void()> prevPage;

    // The module's reader (a DictationReader or a TimesTableReader); made when the root shows
    // its first frame, and kept from then on.
    virtual VoiceReader* sound() = 0;
    // Listens for key-down on the stage, replacing the root's earlier registration.
    virtual void addKey(const std::shared_ptr<tq::EventDispatcher>& stage) = 0;
};

}  // namespace speech
