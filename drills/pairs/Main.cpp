/*
 * Builds the drill's menu, check and game views from the module's library and prepares the game
 * with the voice reader, the bead order and its sounds.
 */
#include "drills/pairs/Views.h"
#include "platform/module/ModuleEntry.h"

namespace pairs {

Main::Main(std::shared_ptr<tq::ModuleContext> context) : practice::Main(std::move(context)) {
    logStyle.word = "내용익히기.";
    logStyle.switchLine = LogStyle::Switch::Data;
}

void Main::makeViews(const Mode& mode) {
    auto lib = library();
    if (!lib) return;
    practice::sixstep::MyTimer::registerClass(*lib);
    menu = make<Menu>("pairsMenu");
    check = make<MenuCheck>("pairsCheck");
    auto g = make<Game>("pairsGame");
    if (g) {
        g->init(reader());
        // Only the bead order of the launch variant matters here: the drill has no abacus.
        g->setMent(mode.tenFirst);
        // A sound missing from the library is replaced by an empty one, so the game still starts.
        const tq::Sound* ok = lib->sound("ok");
        const tq::Sound* no = lib->sound("No");
        g->setSounds(ok ? *ok : tq::Sound(), no ? *no : tq::Sound());
    }
    game = g;
}

}  // namespace pairs

TQ_MODULE_ENTRY(context) { return std::make_shared<pairs::Main>(context); }
