#pragma once
#include <memory>

#include "platform/art/Library.h"
#include "src/zupan/Zupan.h"
#include "src/zupan/ZupanRobotCore.h"

namespace zupan::lesson {

// The abacus with its hand as the lessons drive it: at each bead the hand stops and waits for
// the lesson's cue to push (pressEnd). Made with four rods, the unit rod second from the right.
class ZupanRobot : public ZupanRobotCore {
public:
    // Registers this version's classes for the abacus symbols of a module's art library.
    static void registerClasses(tq::Library& library);
    // A new abacus from the library's "ZupanRobot" symbol (registering the classes first).
    static std::shared_ptr<ZupanRobot> create(tq::Library& library);

    ZupanRobot();

    using ZupanRobotCore::hand;  // the lesson shows and hides it

    void reSet(int style = 1, int index = 1, int total = 11, double oneX = 48, double geli = 55);

    // The planner takes the number (its whole part, sign ignored) and the rods show it,
    // decimals right of the unit rod. A press in progress is dropped.
    void setNum(double value);
    using ZupanRobotCore::num;

    // Each tick the hand, in its rest pose, closes speedNum of the way to where its fingertip
    // covers the target (taken into the abacus's space through the abacus's parent). No target
    // stops the tick step.
    void handTarget(std::weak_ptr<tq::DisplayObject> target, double speedNum = 0.33);
    // Stops the tick step (sweep or follow); a flight under way ends at its target.
    void stop() { stopTick(); }
    // Pushes the move waiting at its bead (or still flying to it) and goes on to the next.
    void pressEnd() { handEnd(); }

protected:
    tq::Point restPointFor(int style) const override;
    void arrived() override {}
    double sweepStride() const override { return 0.4; }
    bool sweepEndsAtOnce() const override { return true; }
    void followStep() override;
};

}  // namespace zupan::lesson
