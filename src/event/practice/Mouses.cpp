/*
 * Relays stage mouse events to objects that implement MouseTarget and tracks how far the pointer
 * last moved. init attaches press, over and out; onDown remembers the pressed object and adds move
 * and release listeners, which onUp takes off again. Chang goes to the event's own target before
 * the specific call, while Move and Up go to the pressed object even when the pointer has left it.
 * Double click and wheel handlers are attached to single objects, apart from this binding.
 */
#include "src/event/practice/Mouses.h"

#include <exception>

#include "platform/display/DisplayObject.h"
#include "platform/display/MouseEvent.h"

namespace practice {

namespace {

// A relayed call that fails, a missing method included, is ignored.
bool relay(tq::EventDispatcher* object, MouseTarget::Call call, tq::MouseEvent& e) {
    // A cast across to the interface: null for an object that is not a MouseTarget, and for a null
    // object.
    auto* participant = dynamic_cast<MouseTarget*>(object);
    if (!participant) return false;
    try {
        return participant->mouseCall(call, e);
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

Mouses::~Mouses() { close(); }

void Mouses::init(const std::shared_ptr<tq::Stage>& stage) {
    close();
    if (!stage) return;
    main_ = stage;
    down_ = stage->addEventListener(tq::MouseEvent::MOUSE_DOWN, [this](tq::Event& e) { onDown(e); }, alive_);
    over_ = stage->addEventListener(
        tq::MouseEvent::MOUSE_OVER, [this](tq::Event& e) { onOverOut(e, MouseTarget::Call::Over); }, alive_);
    out_ = stage->addEventListener(
        tq::MouseEvent::MOUSE_OUT, [this](tq::Event& e) { onOverOut(e, MouseTarget::Call::Out); }, alive_);
}

void Mouses::close() {
    if (auto stage = main_.lock()) {
        for (tq::ListenerId id : {down_, over_, out_, move_, up_}) stage->removeEventListener(id);
    }
    down_ = over_ = out_ = move_ = up_ = 0;
    cancelReset();
    main_.reset();
}

namespace {

tq::ListenerId attach(const std::shared_ptr<tq::DisplayObject>& object, const char* type, Mouses::Handler handler) {
    // 0 means nothing was attached; dobleClick relies on it to leave the object's switch alone.
    if (!object || !handler) return 0;
    // Held by the object's listener only: the handler lives as long as the object keeps it.
    return object->addEventListener(type, [handler = std::move(handler)](tq::Event& e) {
        auto* mouse = e.as<tq::MouseEvent>();
        if (!mouse) return;
        try {
            handler(*mouse);
        } catch (const std::exception&) {
            // A failing handler is ignored, as every relayed call is.
        }
    });
}

}  // namespace

tq::ListenerId Mouses::dobleClick(const std::shared_ptr<tq::DisplayObject>& object, Handler handler) {
    const auto id = attach(object, tq::MouseEvent::DOUBLE_CLICK, std::move(handler));
    if (id) object->setDoubleClickEnabled(true);
    return id;
}

// close() knows nothing of these ids, so the caller keeps them. The switch goes off for the whole
// object, whatever the id.
void Mouses::closeDoble(const std::shared_ptr<tq::DisplayObject>& object, tq::ListenerId handler) {
    if (!object) return;
    object->removeEventListener(handler);
    object->setDoubleClickEnabled(false);
}

tq::ListenerId Mouses::mouseWheel(const std::shared_ptr<tq::DisplayObject>& object, Handler handler) {
    return attach(object, tq::MouseEvent::MOUSE_WHEEL, std::move(handler));
}

void Mouses::closeWheel(const std::shared_ptr<tq::DisplayObject>& object, tq::ListenerId handler) {
    if (object) object->removeEventListener(handler);
}

void Mouses::listenForDrag(bool on) {
    auto stage = main_.lock();
    if (!stage) return;
    // Removed first even when turning on, so a second press without a release does not leave two
    // move listeners.
    stage->removeEventListener(move_);
    stage->removeEventListener(up_);
    move_ = up_ = 0;
    if (!on) return;
    move_ = stage->addEventListener(tq::MouseEvent::MOUSE_MOVE, [this](tq::Event& e) { onMove(e); }, alive_);
    up_ = stage->addEventListener(tq::MouseEvent::MOUSE_UP, [this](tq::Event& e) { onUp(e); }, alive_);
}

void Mouses::cancelReset() {
    if (reset_) tq::Clock::get().clearTimeout(reset_);
    reset_ = 0;
}

void Mouses::onDown(tq::Event& e) {
    auto* mouse = e.as<tq::MouseEvent>();
    if (!mouse) return;
    auto* under = e.targetAs<tq::DisplayObject>();
    // Held weakly: an object destroyed during the drag just stops getting calls.
    target_ = under ? under->weak_from_this() : std::weak_ptr<tq::DisplayObject>();
    dragX = dragY = 0;
    // The first move is measured from the press point: pressed at (100, 50) and moved to (104,
    // 47), dragX is 4 and dragY -3.
    last_ = {mouse->stageX(), mouse->stageY()};
    relay(e.target(), MouseTarget::Call::Chang, *mouse);
    relay(e.target(), MouseTarget::Call::Down, *mouse);
    listenForDrag(true);
}

void Mouses::onMove(tq::Event& e) {
    auto* mouse = e.as<tq::MouseEvent>();
    if (!mouse) return;
    dragX = mouse->stageX() - last_.x;
    dragY = mouse->stageY() - last_.y;
    last_ = {mouse->stageX(), mouse->stageY()};
    // Each move restarts the countdown, so it runs out 50 ms after the last one. The weak token
    // keeps the timer from touching a destroyed relay.
    cancelReset();
    std::weak_ptr<int> alive = alive_;
    reset_ = tq::Clock::get().setTimeout(DRAG_RESET_MS, [this, alive] {
        if (alive.expired()) return;
        reset_ = 0;
        dragX = dragY = 0;
    });
    relay(e.target(), MouseTarget::Call::Chang, *mouse);
    if (auto pressed = target_.lock()) relay(pressed.get(), MouseTarget::Call::Move, *mouse);
    mouse->updateAfterEvent();
}

void Mouses::onUp(tq::Event& e) {
    auto* mouse = e.as<tq::MouseEvent>();
    if (!mouse) return;
    relay(e.target(), MouseTarget::Call::Chang, *mouse);
    auto pressed = target_.lock();
    // If the Up call fails, target_ stays set until the next press replaces it.
    if (pressed && relay(pressed.get(), MouseTarget::Call::Up, *mouse)) target_.reset();
    listenForDrag(false);
}

void Mouses::onOverOut(tq::Event& e, MouseTarget::Call call) {
    auto* mouse = e.as<tq::MouseEvent>();
    if (!mouse) return;
    relay(e.target(), MouseTarget::Call::Chang, *mouse);
    relay(e.target(), call, *mouse);
}

}  // namespace practice
