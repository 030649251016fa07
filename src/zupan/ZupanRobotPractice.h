#pragma once
#include "src/zupan/ZupanRobotCore.h"

namespace zupan {

// What the three practice versions of the controller share: a press runs all its moves
// without waiting, the host builds the abacus with reSet, the hand is the host's to show only
// with the whole abacus, and the finger sweep strides a little shorter.
class ZupanRobotPractice : public ZupanRobotCore {
public:
    // Stops the tick step (a finger sweep or a follow).
    virtual void cancelPlay() { stopTick(); }

    // Each tick the hand closes the hand speed's share of the way to the target's own
    // position, in its current pose. No target stops the tick step.
    void handTarget(std::weak_ptr<tq::DisplayObject> target) { follow(std::move(target), speedNum); }

protected:
    void arrived() override { handEnd(); }
    double sweepStride() const override { return 0.35; }
    bool sweepEndsAtOnce() const override { return false; }
    void followStep() override;
};

}  // namespace zupan
