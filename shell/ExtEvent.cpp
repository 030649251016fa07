/*
 * Builds events around a shared, read-only JSON payload; the JSON constructor wraps its value and
 * delegates, and clone passes on the same pointer, not a copy.
 */
#include "shell/ExtEvent.h"

ExtEvent::ExtEvent(std::string type, Data data, bool bubbles, bool cancelable)
    : tq::Event(std::move(type), bubbles), data_(std::move(data)), cancelable_(cancelable) {}

ExtEvent::ExtEvent(std::string type, nlohmann::json data, bool bubbles, bool cancelable)
    : ExtEvent(std::move(type), std::make_shared<const nlohmann::json>(std::move(data)), bubbles, cancelable) {}

ExtEvent::~ExtEvent() = default;

std::shared_ptr<ExtEvent> ExtEvent::clone() const {
    return std::make_shared<ExtEvent>(type(), data_, bubbles(), cancelable_);
}
