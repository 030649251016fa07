/*
 * Builds the menu, check and game views and hands the launch mode on: abacus or mental to the menu
 * and the abacus, the bead order to the game.
 */
#include "src/student/hosan/Main.h"

#include "src/student/MyData.h"
#include "src/student/hosan/Game.h"
#include "src/student/hosan/Menu.h"
#include "src/student/kit/MyTimerCalc.h"
#include "src/zupan/ZupanRobotA.h"

namespace hosan {

Main::Main(std::shared_ptr<tq::ModuleContext> context) : practice::Main(std::move(context)) { focusBeforeData = true; }

void Main::makeViews(const Mode& mode) {
    auto lib = library();
    if (!lib) return;
    // Without the parameter the record's value stays as it was.
    if (auto json = context() ? context()->parameter("pc_json") : std::nullopt) practice::MyData::json = *json;
    practice::calc::MyTimer::registerClass(*lib);
    zupan::practice_a::ZupanRobot::registerClasses(*lib);
    auto m = make<Menu>("hosanMenu");
    if (m) m->init(mode.abacus);
    menu = m;
    auto c = make<MenuCheck>("hosanCheck");
    if (c) c->init();
    check = c;
    auto g = make<Game>("hosanGame");
    if (g) {
        // The cast gives null for a reader of another kind; the game tests for that before each
        // use.
        g->init(dynamic_cast<speech::DictationReader*>(reader()));
        if (g->zupan) g->zupan->setAmsan(mode.abacus);
        g->setMent(mode.tenFirst);
    }
    game = g;
}

}  // namespace hosan
