#pragma once
#include <functional>
#include <memory>

#include "platform/display/EventDispatcher.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Point.h"
#include "platform/display/Stage.h"
#include "platform/time/Clock.h"
#include "src/event/practice/MouseTarget.h"

namespace practice {

// The practice modules' stage mouse relay: forwards press, release, move, enter and leave on the
// stage to the MouseTarget concerned, and keeps the pointer's last movement. Moves are relayed
// only between a press and its release.
class Mouses {
public:
    Mouses() = default;
    ~Mouses();
    Mouses(const Mouses&) = delete;
    Mouses& operator=(const Mouses&) = delete;

    // How long dragX and dragY keep the last movement when the pointer stops.
    static constexpr double DRAG_RESET_MS = 50;

    double dragX = 0;
    double dragY = 0;

    // Binds to the stage; a bound relay is closed first, so handlers never double.
    void init(const std::shared_ptr<tq::Stage>& stage);
    void close();

    // Double clicks and the wheel on one object: the handler gets the object's "doubleClick"
    // (double clicks are switched on for it) or "mouseWheel" events, until the close call
    // with the id the attach call returned, which also switches double clicks off again.
    using Handler = std::function<void(tq::MouseEvent&)>;
    tq::ListenerId dobleClick(const std::shared_ptr<tq::DisplayObject>& object, Handler handler);
    void closeDoble(const std::shared_ptr<tq::DisplayObject>& object, tq::ListenerId handler);
    tq::ListenerId mouseWheel(const std::shared_ptr<tq::DisplayObject>& object, Handler handler);
    void closeWheel(const std::shared_ptr<tq::DisplayObject>& object, tq::ListenerId handler);

    std::shared_ptr<tq::Stage> main() const { return main_.lock(); }
    // The object pressed last, until its release has been relayed.
    std::shared_ptr<tq::DisplayObject> target() const { return target_.lock(); }

private:
    void onDown(tq::Event& e);
    void onMove(tq::Event& e);
    void onUp(tq::Event& e);
    void onOverOut(tq::Event& e, MouseTarget::Call call);
    void listenForDrag(bool on);
    void cancelReset();

    std::weak_ptr<tq::Stage> main_;
    std::weak_ptr<tq::DisplayObject> target_;
    tq::Point last_;
    tq::TimeoutId reset_ = 0;
    tq::ListenerId down_ = 0, over_ = 0, out_ = 0, move_ = 0, up_ = 0;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace practice
