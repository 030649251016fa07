/*
 * Shows the pupil's name and turns the study and log-out buttons into SELECTED events told apart
 * by selNo; the score button opens its page directly. Call create before initUI, which uses the
 * clip unchecked, whereas setIsVisible does nothing without one.
 */
#include "shell/PopWelcomeVw.h"

#include <nlohmann/json.hpp>

#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"
#include "shell/ExtEvent.h"
#include "shell/ScreenClip.h"

namespace {
const char* kWho = "PopWelcomeVw";
}

void PopWelcomeVw::create(std::shared_ptr<tq::MovieClip> clip) {
    clip_ = std::move(clip);
    screen::setTextIfAny(*clip_, "name_txt", "");
    std::weak_ptr<PopWelcomeVw> weak = weak_from_this();
    // This helper captures by reference because it runs only within create. The click listener
    // outlives the call, so it holds copies of the weak pointer and the action.
    auto on = [&](const char* name, std::function<void(PopWelcomeVw&)> action) {
        auto button = screen::child(*clip_, name, kWho);
        if (!button) return;
        button->setTabEnabled(true);
        button->addEventListener(tq::MouseEvent::CLICK, [weak, action](tq::Event&) {
            if (auto s = weak.lock()) action(*s);
        }, weak);
    };
    on("study_btn", [](PopWelcomeVw& s) { s.select(2); });
    on("logout_btn", [](PopWelcomeVw& s) { s.select(1); });
    on("score_btn", [](PopWelcomeVw&) { screen::openScorePage(); });
}

void PopWelcomeVw::initUI(const std::string& name) {
    if (auto field = screen::textField(*clip_, "name_txt", kWho)) field->setText(name);
}

void PopWelcomeVw::setIsVisible(bool on) {
    if (clip_) clip_->setVisible(on);
}

void PopWelcomeVw::select(int selNo) {
    ExtEvent e(ExtEvent::SELECTED, nlohmann::json{{"selNo", selNo}});
    dispatchEvent(e);
}
