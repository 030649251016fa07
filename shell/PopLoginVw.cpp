/*
 * Runs the login form as a small state machine. Ready accepts a login by click or Enter; sendLogin
 * moves to Waiting and dispatches both texts; drawAlert moves to Alert, and OK or Enter leads back
 * through readyForInput to Ready. Nothing here ends Waiting by itself: the owner has to call
 * drawAlert with the outcome, or initUI for a fresh form.
 */
#include "shell/PopLoginVw.h"

#include <nlohmann/json.hpp>

#include "platform/app/KeyCodes.h"
#include "platform/display/KeyboardEvent.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "shell/CDebug.h"
#include "shell/ExtEvent.h"
#include "shell/ScreenClip.h"

namespace {
constexpr int kEnter = 13;
const char* kWho = "PopLoginVw";
}  // namespace

void PopLoginVw::create(std::shared_ptr<tq::MovieClip> clip) {
    clip_ = std::move(clip);
    idTxt_ = screen::textField(*clip_, "id_txt", kWho);
    pwTxt_ = screen::textField(*clip_, "pw_txt", kWho);
    loginBtn_ = screen::child(*clip_, "login_btn", kWho);
    alert_ = screen::child(*clip_, "alert_mc", kWho);
    if (pwTxt_) pwTxt_->setDisplayAsPassword(true);
    // Tab walks id, password, the login button (and the alert's OK while it shows).
    if (idTxt_) idTxt_->setTabEnabled(true);
    if (pwTxt_) pwTxt_->setTabEnabled(true);
    if (loginBtn_) loginBtn_->setTabEnabled(true);

    std::weak_ptr<PopLoginVw> weak = weak_from_this();
    auto self = [weak] { return weak.lock(); };
    if (loginBtn_)
        loginBtn_->addEventListener(tq::MouseEvent::CLICK, [self](tq::Event&) { if (auto s = self()) s->sendLogin(); }, weak);
    if (auto box = std::dynamic_pointer_cast<tq::DisplayObjectContainer>(alert_)) {
        alertTxt_ = screen::textField(*box, "dscrptTxt", kWho);
        if ((okBtn_ = screen::child(*box, "ok_btn", kWho))) {
            okBtn_->setTabEnabled(true);
            okBtn_->addEventListener(tq::MouseEvent::CLICK, [self](tq::Event&) { if (auto s = self()) s->readyForInput(); }, weak);
        }
    }
    // Both fields report their keys, so Enter works from either one.
    for (const auto& field : {idTxt_, pwTxt_}) {
        if (!field) continue;
        field->addEventListener(tq::KeyboardEvent::KEY_DOWN, [self](tq::Event& e) {
            auto s = self();
            if (auto* key = e.as<tq::KeyboardEvent>(); s && key) s->onKey(key->keyCode());
        }, weak);
    }
}

void PopLoginVw::initUI() {
    setIsVisible(true);
    if (idTxt_) idTxt_->setText("");
    if (pwTxt_) pwTxt_->setText("");
    readyForInput();
}

void PopLoginVw::setIsVisible(bool on) {
    if (clip_) clip_->setVisible(on);
}

bool PopLoginVw::isVisible() const { return clip_ && clip_->visible(); }

// The one way back to Ready, shared by initUI, the alert's OK button and Enter. It brings back the
// login button that sendLogin hid, and moves the focus only if the id field is on a stage.
void PopLoginVw::readyForInput() {
    state_ = State::Ready;
    if (loginBtn_) loginBtn_->setVisible(true);
    if (alert_) alert_->setVisible(false);
    if (idTxt_ && idTxt_->stage()) idTxt_->stage()->setFocus(idTxt_.get());
}

void PopLoginVw::drawAlert(const std::string& kind, const std::string& text) {
    // The text argument counts only for IDPW_INCORRECT; TIME_OUT shows its own fixed text.
    if (alertTxt_) {
        if (kind == IDPW_INCORRECT) alertTxt_->setText(text);
        else if (kind == TIME_OUT) alertTxt_->setText(TIME_OUT_TEXT);
    }
    state_ = State::Alert;
    if (alert_) alert_->setVisible(true);
    // The alert covers the screen: Enter and the ring go to its OK button.
    if (okBtn_ && okBtn_->stage()) okBtn_->stage()->setFocus(okBtn_.get());
}

void PopLoginVw::sendLogin() {
    // With a field empty nothing is sent and the state stays as it was, with the button still
    // showing. Blanks are not trimmed, so a single space counts as filled.
    if (!idTxt_ || !pwTxt_ || idTxt_->text().empty() || pwTxt_->text().empty()) return;
    // Set before the dispatch: if a listener answers at once with drawAlert, the state has to end
    // as Alert. Set afterwards, Waiting would overwrite it and Enter would no longer close the
    // alert.
    state_ = State::Waiting;
    // A hidden button keeps no focus: the password field takes it, where Enter still works.
    if (loginBtn_ && loginBtn_->stage() && loginBtn_->stage()->focus() == loginBtn_.get())
        loginBtn_->stage()->setFocus(pwTxt_.get());
    if (loginBtn_) loginBtn_->setVisible(false);
    ExtEvent e(ExtEvent::SELECTED, nlohmann::json{{"id", idTxt_->text()}, {"pw", pwTxt_->text()}});
    dispatchEvent(e);
}

void PopLoginVw::onKey(int keyCode) {
    if (keyCode != kEnter) return;
    switch (state_) {
        case State::Ready: sendLogin(); break;
        // If a field still gets the key while the alert shows, Enter acts like OK and sends
        // nothing.
        case State::Alert: readyForInput(); break;
        case State::Waiting: break;  // one request at a time
    }
}
