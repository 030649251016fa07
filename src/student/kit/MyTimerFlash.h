#pragma once
#include "src/student/kit/MyTimerCore.h"

namespace tq {
class Library;
}

namespace practice::flash {

// The flashed-numbers drill's clock (and the content drills' second copy): ends quietly.
class MyTimer : public MyTimerCore {
public:
    // Registers this copy for the art's "MyTimer" symbol.
    static void registerClass(tq::Library& library);

    void start(double countdown = 0, double limit = 0, std::function<void()> end = nullptr) {
        begin(countdown, limit, std::move(end));
    }
};

}  // namespace practice::flash
