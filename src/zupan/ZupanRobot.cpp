/*
 * Drives the lesson abacus, which is usable as soon as it is constructed. A number goes to both
 * planner and rods, and following a target moves the hand a fraction of the gap on each tick.
 */
#include "src/zupan/ZupanRobot.h"

#include <cmath>

namespace zupan::lesson {

void ZupanRobot::registerClasses(tq::Library& library) { registerVersion<ZupanRobot, Zupan>(library); }

std::shared_ptr<ZupanRobot> ZupanRobot::create(tq::Library& library) {
    registerClasses(library);
    return library.create<ZupanRobot>("ZupanRobot");
}

ZupanRobot::ZupanRobot() {
    reSet(1, 1, 4, 48, 57);
    // Gives 0.3 + 0.7 * 0.33 = 0.531 of the remaining distance per step.
    setSpeed(0.33);
}

void ZupanRobot::reSet(int style, int index, int total, double oneX, double geli) {
    build(style, index, total, oneX, geli);
}

tq::Point ZupanRobot::restPointFor(int) const { return {207.85, 121.6}; }

void ZupanRobot::setNum(double value) {
    // The planner must agree with the rods, or the next press would repaint them to its old value.
    robot.setNum(Robot::wholePart(value));
    showOnRods(value);
}

void ZupanRobot::handTarget(std::weak_ptr<tq::DisplayObject> target, double speedNum_) {
    follow(std::move(target), speedNum_);
}

void ZupanRobot::followStep() {
    const auto target = followTarget_.lock();
    if (!target || !hand) {
        stopTick();
        return;
    }
    hand->setStyle("init");
    const auto* holder = parent();
    const double x = target->x() - (holder ? holder->x() : 0) + hand->spot.x;
    const double y = target->y() - (holder ? holder->y() : 0) + hand->spot.y;
    // At 0.33 a gap of 100 shrinks to 67, then to about 45.
    hand->setX(hand->x() + followSpeed_ * (x - hand->x()));
    hand->setY(hand->y() + followSpeed_ * (y - hand->y()));
}

}  // namespace zupan::lesson
