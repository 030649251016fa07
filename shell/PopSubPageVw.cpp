/*
 * Fills a book's page from the catalog and turns item clicks into launch requests. The create
 * method collects the sub-frames present in the art; initUI picks one by the book's frmTp, writes
 * its texts and hooks its buttons by lesson and item index; onItem turns a button's name back into
 * those indexes and dispatches the item's data. Sub-frames are reused from book to book, so a
 * listener can outlast the filling that added it, and a click is resolved against the book current
 * at that moment.
 */
#include "shell/PopSubPageVw.h"

#include <nlohmann/json.hpp>

#include "job/com/DataMngr.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"
#include "shell/CDebug.h"
#include "shell/ExtEvent.h"
#include "shell/ScreenClip.h"

namespace {
const char* kWho = "PopSubPageVw";
}

void PopSubPageVw::create(std::shared_ptr<tq::MovieClip> clip) {
    clip_ = std::move(clip);
    for (const auto* type : {&DataMngr::SUBFRM_BASIC, &DataMngr::SUBFRM_LESSON_1, &DataMngr::SUBFRM_LESSON_2,
                             &DataMngr::SUBFRM_HOSAN, &DataMngr::SUBFRM_GUGUDAN}) {
        // A layout missing from the art gets no map entry, so initUI later finds nothing for it
        // and shows no sub-frame.
        if (auto frame = std::dynamic_pointer_cast<tq::DisplayObjectContainer>(screen::child(*clip_, *type, kWho)))
            subFrames_[*type] = frame;
    }
    std::weak_ptr<PopSubPageVw> weak = weak_from_this();
    screen::wireCloseButton(*clip_, weak, kWho);
}

void PopSubPageVw::clearUI() {
    for (const auto& [type, frame] : subFrames_) frame->setVisible(false);
    crntSubMC_.reset();
}

void PopSubPageVw::setIsVisible(bool on) {
    if (clip_) clip_->setVisible(on);
}

void PopSubPageVw::initUI(const std::string& pageName) {
    // Hides the previous book's sub-frame first, so both early returns below leave the page
    // without one.
    clearUI();
    crntBookInfo_ = DataMngr::getBookInfoByHtmlName(pageName);
    if (!crntBookInfo_) {
        CDebug::out("PopSubPageVw.initUI.0   no book named " + pageName);
        return;
    }
    auto found = subFrames_.find(crntBookInfo_->frmTp);
    if (found == subFrames_.end()) return;
    crntSubMC_ = found->second;
    crntSubMC_->setVisible(true);
    const auto& frame = *crntSubMC_;

    screen::setTextIfAny(frame, "titleTxt", crntBookInfo_->title);
    screen::setTextIfAny(frame, "dscrptTxt", crntBookInfo_->dscrptn);
    std::weak_ptr<PopSubPageVw> weak = weak_from_this();
    const auto& lessons = crntBookInfo_->arrLssnInfo;
    for (size_t m = 0; m < lessons.size(); ++m) {
        const std::string lm = std::to_string(m);
        // A missing label is logged, while the texts set through setTextIfAny may be absent from a
        // layout without a message.
        if (auto label = screen::textField(frame, "lssnTxt_" + lm, kWho)) label->setText(lessons[m]->label);
        screen::setTextIfAny(frame, "lssnDscrptTxt_" + lm, lessons[m]->dscrptn);
        const auto& items = lessons[m]->arrCntt;
        for (size_t n = 0; n < items.size(); ++n) {
            const std::string mn = lm + "_" + std::to_string(n);
            CDebug::out("PopSubPageVw.initUI.1   linkBtn_" + mn + "  " + items[n]->btnNm);
            if (auto button = screen::child(frame, "linkBtn_" + mn, kWho)) {
                button->setTabEnabled(true);
                // Two books with the same layout share these buttons. Without removing the old
                // listener, a button filled twice would send SELECTED twice per click.
                if (auto old = itemListeners_.find(button.get()); old != itemListeners_.end())
                    button->removeEventListener(old->second);
                itemListeners_[button.get()] = button->addEventListener(
                    tq::MouseEvent::CLICK, [weak, name = button->name()](tq::Event&) {
                        if (auto s = weak.lock()) s->onItem(name);
                    }, weak);
            }
            screen::setTextIfAny(frame, "playtimeTxt_" + mn, items[n]->playtimeLbl);
        }
    }
}

void PopSubPageVw::onItem(const std::string& buttonName) {
    // "linkBtn_m_n": the lesson and item indexes.
    const auto first = buttonName.find('_');
    const auto second = buttonName.find('_', first + 1);
    if (!crntBookInfo_ || first == std::string::npos || second == std::string::npos) return;
    size_t m = 0, n = 0;
    // The stoul call throws when the text does not start with a number or the number is too large;
    // such a name is ignored.
    try {
        m = std::stoul(buttonName.substr(first + 1, second - first - 1));
        n = std::stoul(buttonName.substr(second + 1));
    } catch (const std::exception&) {
        return;
    }
    const auto& lessons = crntBookInfo_->arrLssnInfo;
    // A button hooked for a longer book keeps its listener when a shorter one fills the same
    // sub-frame. After three items and then two, linkBtn_0_2 can still report a click, and it
    // stops here.
    if (m >= lessons.size() || n >= lessons[m]->arrCntt.size()) return;
    const CnttData& item = *lessons[m]->arrCntt[n];
    // Starts as an empty object, so an item without parameters sends {} and not null.
    nlohmann::json params = nlohmann::json::object();
    if (item.params)
        for (const auto& [k, v] : *item.params) params[k] = v;
    ExtEvent e(ExtEvent::SELECTED, nlohmann::json{{"url", item.link}, {"cnttTp", item.cnttTp}, {"params", params}});
    dispatchEvent(e);
}
