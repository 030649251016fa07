/*
 * Registers this clock and adds a debug line to its end.
 */
#include "src/student/kit/MyTimerSixStep.h"

#include "platform/art/Library.h"
#include "shell/CDebug.h"

namespace practice::sixstep {

void MyTimer::registerClass(tq::Library& library) { library.registerClass<MyTimer>("MyTimer"); }

void MyTimer::timerEnd() {
    // Written before the base call, so it appears even when complete is empty.
    CDebug::out("ziru6zu.MyTimer.timerEnd.0  call callback function");
    MyTimerCore::timerEnd();
}

}  // namespace practice::sixstep
