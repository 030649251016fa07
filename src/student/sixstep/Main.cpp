/*
 * Builds the menu, check and game views for the practice frame and releases the shared level
 * tables when the frame goes away. Without a library makeViews creates nothing. Classes are
 * registered before the views that look up their instances are made.
 */
#include "src/student/sixstep/Main.h"

#include "platform/module/ModuleEntry.h"
#include "src/student/kit/MyTimerSixStep.h"
#include "src/student/sixstep/Game.h"
#include "src/student/sixstep/LevelsData.h"
#include "src/student/sixstep/Menu.h"
#include "src/student/sixstep/MenuCheck.h"
#include "src/zupan/ZupanRobotA.h"

namespace sixstep {

Main::Main(std::shared_ptr<tq::ModuleContext> context) : practice::Main(std::move(context)) { logStyle.word = "ziru6zu."; }

Main::~Main() { LevelsData::release(); }

void Main::makeViews(const Mode& mode) {
    auto lib = library();
    if (!lib) return;
    practice::sixstep::MyTimer::registerClass(*lib);
    zupan::practice_a::ZupanRobot::registerClasses(*lib);
    // The help texts are in place before the menu first shows one.
    LevelsData::setMent(mode.tenFirst);

    auto m = make<Menu>("sixstepMenu");
    if (m) m->init(mode.abacus);
    menu = m;
    auto c = make<MenuCheck>("sixstepCheck");
    if (c) c->init();
    check = c;
    auto g = make<Game>("sixstepGame");
    if (g) {
        // The cast gives null for any other kind of reader, and the game then runs without voice.
        // setMent follows init because init stores this reader.
        g->init(dynamic_cast<speech::DictationReader*>(reader()));
        if (g->zupan) g->zupan->setAmsan(mode.abacus);
        g->setMent(mode.tenFirst);
    }
    game = g;
}

}  // namespace sixstep
