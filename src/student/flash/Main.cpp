/*
 * Builds the drill's menu, check and game views from the module's library and gives the game its
 * reader.
 */
#include "src/student/flash/Main.h"

#include "src/student/flash/Game.h"
#include "src/student/flash/GirlHead.h"
#include "src/student/flash/Menu.h"
#include "src/student/kit/MyTimerFlash.h"

namespace flash {

void Main::makeViews(const Mode&) {
    auto lib = library();
    if (!lib) return;
    // Both classes are registered before any view is made, so the views' art can use them.
    practice::flash::MyTimer::registerClass(*lib);
    lib->registerClass<GirlHead>("여자아이머리_12");
    auto m = make<Menu>("flashMenu");
    if (m) m->init();
    menu = m;
    auto c = make<MenuCheck>("flashCheck");
    if (c) c->init();
    check = c;
    auto g = make<Game>("flashGame");
    if (g) g->init(reader(), lib);
    game = g;
}

}  // namespace flash
