#pragma once
#include <cstdint>

#include "platform/display/Event.h"

namespace tq {

// Sent by a Loader as a module file arrives.
class ProgressEvent : public Event {
public:
    static constexpr const char* PROGRESS = "progress";

    ProgressEvent(std::uint64_t bytesLoaded, std::uint64_t bytesTotal)
        : Event(PROGRESS), bytesLoaded_(bytesLoaded), bytesTotal_(bytesTotal) {}

    std::uint64_t bytesLoaded() const { return bytesLoaded_; }
    std::uint64_t bytesTotal() const { return bytesTotal_; }

private:
    std::uint64_t bytesLoaded_;
    std::uint64_t bytesTotal_;
};

}  // namespace tq
