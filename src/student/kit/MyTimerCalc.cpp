/*
 * Ties the symbol name "MyTimer" to the clock whose start passes no limit.
 */
#include "src/student/kit/MyTimerCalc.h"

#include "platform/art/Library.h"

namespace practice::calc {

void MyTimer::registerClass(tq::Library& library) { library.registerClass<MyTimer>("MyTimer"); }

}  // namespace practice::calc
