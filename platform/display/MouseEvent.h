#pragma once
#include "platform/display/Event.h"

namespace tq {

class DisplayObject;

// A pointer event. The target is the object under the pointer; localX/localY are the pointer's
// position in the target's own units, stageX/stageY on the stage.
class MouseEvent : public Event {
public:
    MouseEvent(std::string type, bool bubbles, double stageX, double stageY, double localX,
               double localY, bool buttonDown, DisplayObject* relatedObject = nullptr, int delta = 0)
        : Event(std::move(type), bubbles), stageX_(stageX), stageY_(stageY), localX_(localX),
          localY_(localY), buttonDown_(buttonDown), relatedObject_(relatedObject), delta_(delta) {}

    double stageX() const { return stageX_; }
    double stageY() const { return stageY_; }
    double localX() const { return localX_; }
    double localY() const { return localY_; }
    // A button (or a touch) is held.
    bool buttonDown() const { return buttonDown_; }
    // For over/out and rollOver/rollOut: the object the pointer came from or goes to.
    DisplayObject* relatedObject() const { return relatedObject_; }
    // For "mouseWheel": the notches turned, positive away from the user (scrolling up).
    int delta() const { return delta_; }

    // Asks the application to redraw as soon as this event has been handled.
    void updateAfterEvent();

    static constexpr const char* CLICK = "click";
    static constexpr const char* MOUSE_DOWN = "mouseDown";
    static constexpr const char* MOUSE_UP = "mouseUp";
    static constexpr const char* MOUSE_MOVE = "mouseMove";
    static constexpr const char* MOUSE_OVER = "mouseOver";
    static constexpr const char* MOUSE_OUT = "mouseOut";
    static constexpr const char* ROLL_OVER = "rollOver";
    static constexpr const char* ROLL_OUT = "rollOut";
    static constexpr const char* DOUBLE_CLICK = "doubleClick";
    static constexpr const char* MOUSE_WHEEL = "mouseWheel";

private:
    double stageX_, stageY_, localX_, localY_;
    bool buttonDown_;
    DisplayObject* relatedObject_;
    int delta_;
};

}  // namespace tq
