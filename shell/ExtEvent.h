#pragma once
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/display/Event.h"

// The event that carries a data object: the shell's screens report choices with it, and the
// shell sends its close notice to a loaded module with it. Built into the shared library so a
// module and the shell agree on the one type.
class ExtEvent : public tq::Event {
public:
    using Data = std::shared_ptr<const nlohmann::json>;

    static inline const std::string SELECTED = "SELECTED";
    static inline const std::string CLOSED = "CLOSED";
    static inline const std::string ONCLOSED = "ONCLOSED";
    static inline const std::string SEND_LOG = "SEND_LOG";
    static inline const std::string SEND_CMD = "SEND_CMD";
    static inline const std::string OPENED = "OPENED";

    explicit ExtEvent(std::string type, Data data = nullptr, bool bubbles = false, bool cancelable = false);
    // Convenience: wraps a JSON value as the (shared, read-only) payload.
    ExtEvent(std::string type, nlohmann::json data, bool bubbles = false, bool cancelable = false);
    // Out of line, so the type's identity lives in the shared library alone and a module's
    // event is recognised by the shell.
    ~ExtEvent() override;

    // The payload; null for none. Read-only: a re-dispatched copy shares it.
    const Data& data() const { return data_; }
    bool cancelable() const { return cancelable_; }

    // A new event of the same type, flags and the very same data object.
    std::shared_ptr<ExtEvent> clone() const;

private:
    Data data_;
    bool cancelable_;
};
