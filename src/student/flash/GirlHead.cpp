/*
 * A frame listener moves a phase forward and turns the clip along a sine; it lives only between
 * arriving on the stage and leaving it.
 */
#include "src/student/flash/GirlHead.h"

#include <cmath>

namespace flash {

GirlHead::GirlHead() {
    addFrameScript(1, [this] {
        step = 0.2;
        phase = 0;
    });
    addEventListener(tq::Event::ADDED_TO_STAGE, [this](tq::Event& e) {
        // A nonzero frame_ means the sway already runs; a second listener would double its speed.
        if (e.target() != this || frame_) return;
        frame_ = addEventListener(tq::Event::ENTER_FRAME, [this](tq::Event&) {
            phase += step;
            setRotation(std::sin(phase / 2) * 2 + 3);
        });
    });
    addEventListener(tq::Event::REMOVED_FROM_STAGE, [this](tq::Event& e) {
        if (e.target() != this || !frame_) return;
        removeEventListener(frame_);
        frame_ = 0;
    });
}

}  // namespace flash
