#pragma once
#include <memory>

#include "platform/art/Library.h"
#include "src/zupan/ZupanRobotA.h"

namespace zupan::practice_b {

// The practice abacus of the bead-moving demonstration: version A, except that cancelling
// also halts the hand where it is, so a press in flight stops there and does not end.
class ZupanRobot : public practice_a::ZupanRobot {
public:
    // Registers this version's classes for the abacus symbols of a module's art library.
    static void registerClasses(tq::Library& library);
    // A new abacus from the library's "ZupanRobot" symbol (registering the classes first);
    // the host builds it with reSet.
    static std::shared_ptr<ZupanRobot> create(tq::Library& library);

    // Stops the tick step and the hand's flight.
    void cancelPlay() override;
};

}  // namespace zupan::practice_b
