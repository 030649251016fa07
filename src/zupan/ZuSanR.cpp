/*
 * Shows number n as frame n + 1, so 20 shows frame 21.
 */
#include "src/zupan/ZuSanR.h"

#include <algorithm>

namespace zupan {

ZuSanR::ZuSanR() { gotoAndStop(1); }

void ZuSanR::setNum(int value) {
    num_ = std::clamp(value, 0, LOOSE);
    gotoAndStop(num_ + 1);
}

}  // namespace zupan
