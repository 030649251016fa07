#pragma once
#include "src/student/kit/MyTimerCore.h"

namespace tq {
class Library;
}

namespace practice::calc {

// The dictation-calculation drill's clock: counting up never ends; only a countdown does.
class MyTimer : public MyTimerCore {
public:
    // Registers this copy for the art's "MyTimer" symbol.
    static void registerClass(tq::Library& library);

    void start(double countdown = 0, std::function<void()> end = nullptr) { begin(countdown, 0, std::move(end)); }
};

}  // namespace practice::calc
