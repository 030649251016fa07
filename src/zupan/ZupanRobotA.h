#pragma once
#include <memory>

#include "platform/art/Library.h"
#include "src/zupan/ZupanPractice.h"
#include "src/zupan/ZupanRobotPractice.h"

namespace zupan::practice_a {

// The practice abacus of the six-step dictation (and the dictation-calculation drill): the hand
// pushes each bead as soon as it arrives, and the host cancels the sweep when it closes.
class ZupanRobot : public ZupanRobotPractice {
public:
    // Registers this version's classes for the abacus symbols of a module's art library.
    static void registerClasses(tq::Library& library);
    // A new abacus from the library's "ZupanRobot" symbol (registering the classes first);
    // the host builds it with reSet.
    static std::shared_ptr<ZupanRobot> create(tq::Library& library);

    // Builds the abacus once; the hand rests 10 left of rod style - 1 and 80 below it.
    void reSet(int style = 1, int index = 1, int total = 11, double oneX = 48, double geli = 55);

    // Shows the number on the rods only; the planner keeps its value (this version's planner
    // has no setter), and the next press repaints the rods to it before it moves a bead.
    void setNum(double value);
    using ZupanRobotCore::num;
protected:
    tq::Point restPointFor(int style) const override;
};

}  // namespace zupan::practice_a
