/*
 * Places and numbers the hand and rods for a frame that is rebuilt often, leaving all motion to
 * the base classes.
 */
#include "src/zupan/ZupanRobotC.h"

#include <cmath>

namespace zupan::practice_c {

void ZupanRobot::registerClasses(tq::Library& library) { registerVersion<ZupanRobot, Zupan>(library); }

std::shared_ptr<ZupanRobot> ZupanRobot::create(tq::Library& library) {
    registerClasses(library);
    return library.create<ZupanRobot>("ZupanRobot");
}

void ZupanRobot::reSet(int style, int index, int total, double oneX, double geli) {
    build(style, index, total, oneX, geli);
}

tq::Point ZupanRobot::restPointFor(int style) const {
    const auto zu = zusan->rod(style);
    // Measured from the marked rod itself, so style 0 needs no special case. With the rod at 543
    // and spacing 55, x is 588.
    return zu ? tq::Point{zu->x() - 10 + geli(), zu->y() + 80} : tq::Point{};
}

void ZupanRobot::setNum(double value) {
    robot.setNum(Robot::wholePart(value));
    showOnRods(value);
}

}  // namespace zupan::practice_c
