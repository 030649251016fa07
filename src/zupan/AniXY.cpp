#include "src/zupan/AniXY.h"

#include <cmath>
#include <utility>

#include "platform/display/Stage.h"

namespace zupan {

AniXY::AniXY(std::shared_ptr<tq::DisplayObject> target, double interval)
    : target_(std::move(target)), timer_(interval) {
    timer_.addEventListener(tq::Timer::TIMER, [this](tq::Event&) { step(true); });
}

AniXY::~AniXY() { *alive_ = false; }

void AniXY::start(double x, double y, double speed, Complete complete) {
    timer_.stop();
    complete_ = std::move(complete);
    A = {target_->x(), target_->y()};
    B = {x, y};
    speed_ = speed;
    timer_.start();
    step(false);
}

void AniXY::close() {
    timer_.stop();
    complete_ = {};
}

void AniXY::step(bool onTick) {
    const double dx = B.x - A.x;
    const double dy = B.y - A.y;
    A.x += dx * speed_;
    A.y += dy * speed_;
    if (std::hypot(dx, dy) < 0.3 * speed_) {
        A = B;
        timer_.stop();
        // The completion may start the next flight; the object is then placed where that
        // flight's first step put it, read back from A below.
        if (auto done = std::exchange(complete_, {})) {
            const auto alive = alive_;
            done();
            if (!*alive) return;
        }
    }
    target_->setX(A.x);
    target_->setY(A.y);
    if (onTick) tq::Stage::requestRedraw();
}

}  // namespace zupan
