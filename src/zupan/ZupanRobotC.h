#pragma once
#include <memory>

#include "platform/art/Library.h"
#include "src/zupan/Zupan.h"
#include "src/zupan/ZupanRobotPractice.h"

namespace zupan::practice_c {

// The practice abacus of the abacus-reading drill: version A's motions over the lessons' frame,
// which a reSet rebuilds for every problem set. Its hand is its third display child.
class ZupanRobot : public ZupanRobotPractice {
public:
    // Registers this version's classes for the abacus symbols of a module's art library.
    static void registerClasses(tq::Library& library);
    // A new abacus from the library's "ZupanRobot" symbol (registering the classes first);
    // the host builds it with reSet.
    static std::shared_ptr<ZupanRobot> create(tq::Library& library);

    // Builds (or rebuilds) the abacus; the hand rests 10 left of rod style plus one spacing,
    // 80 below it.
    void reSet(int style = 1, int index = 1, int total = 11, double oneX = 48, double geli = 55);

    // The planner takes the number (its whole part, sign ignored) and the rods show it.
    void setNum(double value);
    using ZupanRobotCore::num;

protected:
    tq::Point restPointFor(int style) const override;

private:
    using ZupanRobotCore::setColor;  // not offered in this version
};

}  // namespace zupan::practice_c
