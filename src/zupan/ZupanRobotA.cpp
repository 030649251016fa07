#include "src/zupan/ZupanRobotA.h"

#include <algorithm>

namespace zupan::practice_a {

void ZupanRobot::registerClasses(tq::Library& library) { registerVersion<ZupanRobot, practice::Zupan>(library); }

std::shared_ptr<ZupanRobot> ZupanRobot::create(tq::Library& library) {
    registerClasses(library);
    return library.create<ZupanRobot>("ZupanRobot");
}

void ZupanRobot::reSet(int style, int index, int total, double oneX, double geli) {
    build(style, index, total, oneX, geli);
}

tq::Point ZupanRobot::restPointFor(int style) const {
    // With style 0 there is no rod to the right of the marked one; the rightmost rod stands in.
    const auto zu = zusan->rod(std::max(style - 1, 0));
    return zu ? tq::Point{zu->x() - 10, zu->y() + 80} : tq::Point{};
}

void ZupanRobot::setNum(double value) { showOnRods(value); }
}  // namespace zupan::practice_a
