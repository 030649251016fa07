#pragma once
#include <cstdint>

#include "platform/display/Event.h"

namespace tq {

// A key event, sent to the focused object and bubbling up to the stage. keyCode is one of
// the codes of platform/app/KeyCodes.h (Enter 13, Escape 27, Space 32, Left 37, Up 38,
// Right 39, Down 40, ...); charCode is the character typed (a Unicode code point), 0 for none.
class KeyboardEvent : public Event {
public:
    KeyboardEvent(std::string type, int keyCode, std::uint32_t charCode = 0, bool shiftKey = false)
        : Event(std::move(type), true), keyCode_(keyCode), charCode_(charCode), shiftKey_(shiftKey) {}

    int keyCode() const { return keyCode_; }
    std::uint32_t charCode() const { return charCode_; }
    bool shiftKey() const { return shiftKey_; }

    static constexpr const char* KEY_DOWN = "keyDown";
    static constexpr const char* KEY_UP = "keyUp";

private:
    int keyCode_;
    std::uint32_t charCode_;
    bool shiftKey_;
};

}  // namespace tq
