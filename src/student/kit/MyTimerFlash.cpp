/*
 * Ties the symbol name "MyTimer" to the clock of this namespace.
 */
#include "src/student/kit/MyTimerFlash.h"

#include "platform/art/Library.h"

namespace practice::flash {

void MyTimer::registerClass(tq::Library& library) { library.registerClass<MyTimer>("MyTimer"); }

}  // namespace practice::flash
