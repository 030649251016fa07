/*
 * Records the first pose's fingertip as the reference point from which each later pose's offset is
 * measured.
 */
#include "src/zupan/Hand.h"

#include <stdexcept>

#include "platform/app/Console.h"

namespace zupan {

Hand::Hand() : hand(getChild<tq::MovieClip>("hand")), noHit_(std::make_shared<tq::Shape>()) {
    setHitArea(noHit_);
    if (hand) {
        hand->gotoAndStop(1);
        point_ = kouPosition();
    }
}

tq::Point Hand::kouPosition() const {
    const auto kou = hand ? hand->getChildByName("kou") : nullptr;
    return kou ? tq::Point{kou->x(), kou->y()} : tq::Point{};
}

void Hand::setStyle(const std::string& label) {
    if (label == style_ || !hand) return;
    try {
        hand->gotoAndStop(label);
    } catch (const std::invalid_argument&) {
        tq::trace("Hand.style: no pose " + label);
        return;
    }
    style_ = label;
    const tq::Point kou = kouPosition();
    // With the first fingertip at (10, 20) and this one at (14, 17), spot is (4, -3); the clip
    // moves to (-4, 3), bringing the fingertip back to (10, 20).
    spot = {kou.x - point_.x, kou.y - point_.y};
    hand->setX(-spot.x);
    hand->setY(-spot.y);
}

}  // namespace zupan
