/*
 * Turns clicks on the book list into page names. The create method fills a table of page names per
 * series and gives each tile it finds in the art a listener that remembers its series key and
 * index; onTile looks that pair up and dispatches SELECTED with the result as JSON. The object
 * must already be owned by a shared_ptr when create runs, because weak_from_this otherwise yields
 * an empty pointer and the tiles do nothing.
 */
#include "shell/PopIntroVw.h"

#include <nlohmann/json.hpp>

#include "job/com/DataMngr.h"
#include "platform/display/MouseEvent.h"
#include "shell/CDebug.h"
#include "shell/ExtEvent.h"
#include "shell/ScreenClip.h"

namespace {
const char* kWho = "PopIntroVw";
}

void PopIntroVw::create(std::shared_ptr<tq::MovieClip> clip) {
    clip_ = std::move(clip);
    pageNames_ = {
        {DataMngr::UNJUBOOK, {DataMngr::UNJU_00_HTML, DataMngr::UNJU_01_HTML, DataMngr::UNJU_02_HTML, DataMngr::UNJU_03_HTML,
                              DataMngr::UNJU_04_HTML, DataMngr::UNJU_05_HTML, DataMngr::UNJU_06_HTML}},
        {DataMngr::SUNJUBOOK, {DataMngr::SUNJU_00_HTML, DataMngr::SUNJU_01_HTML, DataMngr::SUNJU_02_HTML,
                               DataMngr::SUNJU_03_HTML, DataMngr::SUNJU_04_HTML, DataMngr::SUNJU_05_HTML,
                               DataMngr::SUNJU_06_HTML}},
        {DataMngr::GUGUBOCK, {DataMngr::GUGUDAN_HTML}},
        {DataMngr::HOSANBOOK, {DataMngr::HOSAN_HTML}},
    };
    std::weak_ptr<PopIntroVw> weak = weak_from_this();

    screen::wireCloseButton(*clip_, weak, kWho);
    if (auto score = screen::child(*clip_, "score_btn", kWho)) {
        score->setTabEnabled(true);
        score->addEventListener(tq::MouseEvent::CLICK, [](tq::Event&) { screen::openScorePage(); }, weak);
    }

    auto list = std::dynamic_pointer_cast<tq::DisplayObjectContainer>(screen::child(*clip_, "bookLst_mc", kWho));
    if (!list) return;
    // Art name prefix and tile count per series: "unju_" with 7 gives unju_0 to unju_6. Each count
    // must equal the length of that series' row in pageNames_, or onTile's lookup throws for the
    // surplus tiles.
    const std::pair<const std::string*, std::pair<const char*, int>> series[] = {
        {&DataMngr::UNJUBOOK, {"unju_", MANY_UNJUBOOK}},
        {&DataMngr::SUNJUBOOK, {"sunju_", MANY_SUNJUBOOK}},
        {&DataMngr::GUGUBOCK, {"gugu_", MANY_GUGUBOOK}},
        {&DataMngr::HOSANBOOK, {"hosan_", MANY_HOSANBOOK}},
    };
    for (const auto& [bookName, tiles] : series) {
        for (int myIdx = 0; myIdx < tiles.second; ++myIdx) {
            auto tile = screen::child(*list, tiles.first + std::to_string(myIdx), kWho);
            if (!tile) continue;
            tile->setTabEnabled(true);
            if (auto sprite = std::dynamic_pointer_cast<tq::Sprite>(tile)) {
                sprite->setMouseChildren(false);
                sprite->setButtonMode(true);
            }
            // The closure keeps its own copies of the key and index, because the loop variables
            // are gone when a click comes.
            tile->addEventListener(tq::MouseEvent::CLICK, [weak, key = *bookName, myIdx](tq::Event&) {
                if (auto s = weak.lock()) s->onTile(key, myIdx);
            }, weak);
        }
    }
}

void PopIntroVw::initUI() { CDebug::out("PopIntroVw.initUI.0"); }

void PopIntroVw::setIsVisible(bool on) {
    if (clip_) clip_->setVisible(on);
}

void PopIntroVw::onTile(const std::string& bookName, int myIdx) {
    const auto& names = pageNames_.at(bookName);
    // The index restarts at 0 in each series, so url is what tells them apart: tile 2 of SUNJUBOOK
    // sends idx 2 with SUNJU_02_HTML.
    ExtEvent e(ExtEvent::SELECTED, nlohmann::json{{"idx", myIdx}, {"url", names.at(static_cast<size_t>(myIdx))}});
    dispatchEvent(e);
}
