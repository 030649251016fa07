#pragma once
#include "src/student/kit/MyTimerCore.h"

namespace tq {
class Library;
}

namespace practice::sixstep {

// The six-step dictation's clock (and the content drills' first copy): logs its end.
class MyTimer : public MyTimerCore {
public:
    // Registers this copy for the art's "MyTimer" symbol.
    static void registerClass(tq::Library& library);

    void start(double countdown = 0, double limit = 0, std::function<void()> end = nullptr) {
        begin(countdown, limit, std::move(end));
    }

protected:
    void timerEnd() override;
};

}  // namespace practice::sixstep
