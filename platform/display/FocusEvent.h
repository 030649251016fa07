#pragma once
#include "platform/display/Event.h"

namespace tq {

class DisplayObject;

// The keyboard focus moved: "focusIn" to the object that gains it, "focusOut" to the one that
// loses it; both bubble. relatedObject is the other side of the move (null for none).
class FocusEvent : public Event {
public:
    FocusEvent(std::string type, DisplayObject* relatedObject)
        : Event(std::move(type), true), relatedObject_(relatedObject) {}

    DisplayObject* relatedObject() const { return relatedObject_; }

    static constexpr const char* FOCUS_IN = "focusIn";
    static constexpr const char* FOCUS_OUT = "focusOut";

private:
    DisplayObject* relatedObject_;
};

}  // namespace tq
