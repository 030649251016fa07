/*
 * Picks which state object a button shows and which one takes the pointer. Setters and setState
 * mark the button changed so that it is drawn again; disabling forces the up state.
 */
#include "platform/display/SimpleButton.h"

namespace tq {

SimpleButton::SimpleButton(std::shared_ptr<DisplayObject> up, std::shared_ptr<DisplayObject> over,
                           std::shared_ptr<DisplayObject> down, std::shared_ptr<DisplayObject> hit)
    : up_(std::move(up)), over_(std::move(over)), down_(std::move(down)), hit_(std::move(hit)) {}

void SimpleButton::setUpState(std::shared_ptr<DisplayObject> s) {
    up_ = std::move(s);
    markChanged();
}
void SimpleButton::setOverState(std::shared_ptr<DisplayObject> s) {
    over_ = std::move(s);
    markChanged();
}
void SimpleButton::setDownState(std::shared_ptr<DisplayObject> s) {
    down_ = std::move(s);
    markChanged();
}

void SimpleButton::setEnabled(bool v) {
    enabled_ = v;
    if (!v) setState(State::Up);
}

void SimpleButton::setState(State s) {
    // While disabled, any requested state becomes Up, so pointer movement cannot light the button.
    if (!enabled_) s = State::Up;
    if (state_ == s) return;
    state_ = s;
    markChanged();
}

std::shared_ptr<DisplayObject> SimpleButton::currentStateObject() const {
    switch (state_) {
        case State::Over:
            if (over_) return over_;
            break;
        case State::Down:
            if (down_) return down_;
            // A missing down object falls back to over, then to up, which may itself be null.
            if (over_) return over_;
            break;
        case State::Up: break;
    }
    return up_;
}

Rectangle SimpleButton::contentBounds() const {
    auto shown = currentStateObject();
    if (!shown) return {};
    // The state object's own matrix is applied because its bounds are in its own units.
    return shown->matrix().apply(shown->contentBounds());
}

bool SimpleButton::hitContent(Point local) const {
    if (!enabled_) return false;
    // Without a hit object the up object takes the pointer, whichever state is shown.
    const auto& area = hit_ ? hit_ : up_;
    if (!area) return false;
    // State objects are not in the tree: each is placed in the button's own units.
    return area->hitTestPoint(local.x, local.y, true);
}

}  // namespace tq
