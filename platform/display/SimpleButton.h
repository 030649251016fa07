#pragma once
#include <memory>

#include "platform/display/DisplayObject.h"

namespace tq {

// A push button of four state objects: up, over (pointer above it), down (pressed) and hit
// (the area that takes the pointer, never drawn). The states are not children: the button
// draws the one for its state.
class SimpleButton : public DisplayObject {
public:
    enum class State { Up, Over, Down };

    explicit SimpleButton(std::shared_ptr<DisplayObject> up = nullptr, std::shared_ptr<DisplayObject> over = nullptr,
                          std::shared_ptr<DisplayObject> down = nullptr, std::shared_ptr<DisplayObject> hit = nullptr);

    const std::shared_ptr<DisplayObject>& upState() const { return up_; }
    void setUpState(std::shared_ptr<DisplayObject> s);
    const std::shared_ptr<DisplayObject>& overState() const { return over_; }
    void setOverState(std::shared_ptr<DisplayObject> s);
    const std::shared_ptr<DisplayObject>& downState() const { return down_; }
    void setDownState(std::shared_ptr<DisplayObject> s);
    const std::shared_ptr<DisplayObject>& hitTestState() const { return hit_; }
    void setHitTestState(std::shared_ptr<DisplayObject> s) { hit_ = std::move(s); }

    // A disabled button stays up and takes no pointer input.
    bool enabled() const { return enabled_; }
    void setEnabled(bool v);
    bool useHandCursor() const { return useHandCursor_; }
    void setUseHandCursor(bool v) { useHandCursor_ = v; }

    State state() const { return state_; }
    // The stage sets the state as the pointer moves and presses.
    void setState(State s);
    // The object drawn for the current state (falls back to the up state), or null.
    std::shared_ptr<DisplayObject> currentStateObject() const;

    Rectangle contentBounds() const override;
    bool hitContent(Point local) const override;

private:
    std::shared_ptr<DisplayObject> up_, over_, down_, hit_;
    bool enabled_ = true;
    bool useHandCursor_ = true;
    State state_ = State::Up;
};

}  // namespace tq
