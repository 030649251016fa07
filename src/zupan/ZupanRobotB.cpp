/*
 * Reuses version A whole and changes only the registered controller class and what cancelling
 * does.
 */
#include "src/zupan/ZupanRobotB.h"

namespace zupan::practice_b {

void ZupanRobot::registerClasses(tq::Library& library) {
    practice_a::ZupanRobot::registerClasses(library);
    // Comes second because version A has just registered its own controller under this name.
    library.registerClass<ZupanRobot>("ZupanRobot");
}

std::shared_ptr<ZupanRobot> ZupanRobot::create(tq::Library& library) {
    registerClasses(library);
    return library.create<ZupanRobot>("ZupanRobot");
}

void ZupanRobot::cancelPlay() {
    stopTick();
    if (handAni) handAni->close();
}

}  // namespace zupan::practice_b
