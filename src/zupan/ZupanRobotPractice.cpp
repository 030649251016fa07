/*
 * Moves the hand speedNum of the remaining gap per tick, and stops ticking once target or hand is
 * missing.
 */
#include "src/zupan/ZupanRobotPractice.h"

namespace zupan {

void ZupanRobotPractice::followStep() {
    const auto target = followTarget_.lock();
    if (!target || !hand) {
        stopTick();
        return;
    }
    hand->setX(hand->x() + speedNum * (target->x() - hand->x()));
    hand->setY(hand->y() + speedNum * (target->y() - hand->y()));
}

}  // namespace zupan
