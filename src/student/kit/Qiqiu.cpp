#include "src/student/kit/Qiqiu.h"

#include <cmath>

namespace practice {

Qiqiu::Qiqiu() {
    // Its place comes after it is built: the first move waits for it.
    addEventListener(tq::Event::ADDED, [this](tq::Event& e) {
        if (e.target() == this && !placed_) move();
    });
    frame_ = addEventListener(tq::Event::ENTER_FRAME, [this](tq::Event&) { move(); });
    addEventListener(tq::Event::REMOVED, [this](tq::Event& e) {
        if (e.target() != this) return;
        removeEventListener(frame_);
        frame_ = 0;
    });
}

void Qiqiu::move() {
    if (!placed_) {
        isY = y();
        placed_ = true;
    }
    i += speed;
    setY(isY + std::sin(i) * 10);
    i = std::fmod(i, end);
}

}  // namespace practice
