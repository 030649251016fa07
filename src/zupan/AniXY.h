#pragma once
#include <functional>
#include <memory>

#include "platform/display/DisplayObject.h"
#include "platform/display/Point.h"
#include "platform/time/Timer.h"

namespace zupan {

// Flies one display object to a point on its own timer: each step closes `speed` of the
// remaining distance, so the object starts fast and settles softly.
class AniXY {
public:
    using Complete = std::function<void()>;

    explicit AniXY(std::shared_ptr<tq::DisplayObject> target, double interval = 20);
    ~AniXY();
    AniXY(const AniXY&) = delete;
    AniXY& operator=(const AniXY&) = delete;

    // Replaces a running flight (whose completion then never runs), starts from where the
    // object stands and makes the first step at once.
    void start(double x, double y, double speed, Complete complete = {});
    // Stops where the object is; no completion.
    void close();
    bool running() const { return timer_.running(); }

    const std::shared_ptr<tq::DisplayObject>& target() const { return target_; }
    double speed() const { return speed_; }
    tq::Point A;  // where the flight is now
    tq::Point B;  // where it ends

private:
    void step(bool onTick);

    std::shared_ptr<tq::DisplayObject> target_;
    tq::Timer timer_;
    double speed_ = 0;
    Complete complete_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // a completion may end us
};

}  // namespace zupan
