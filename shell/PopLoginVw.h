#pragma once
#include <memory>
#include <string>

#include "platform/display/EventDispatcher.h"
#include "platform/display/MovieClip.h"

namespace tq {
class TextField;
}

// The login screen: collects id and password, reports them with SELECTED {id, pw}, and shows
// an alert for a refused login or a silent server. The password field shows bullets; the
// password is never logged.
class PopLoginVw : public tq::EventDispatcher, public std::enable_shared_from_this<PopLoginVw> {
public:
    static inline const std::string IDPW_INCORRECT = "IDPW_INCORRECT";
    static inline const std::string TIME_OUT = "TIME_OUT";
    static inline const std::string TIME_OUT_TEXT = "서버의 응답이 없습니다.  앱을 종료 후 재가동 해 보세요.";

    enum class State { Ready, Waiting, Alert };

    void create(std::shared_ptr<tq::MovieClip> clip);
    // Shows the screen with both fields empty, ready for input.
    void initUI();
    void setIsVisible(bool on);
    bool isVisible() const;
    // Sets the alert's text by kind (other kinds keep the text) and shows it.
    void drawAlert(const std::string& kind, const std::string& text = "");

    State state() const { return state_; }

private:
    void readyForInput();
    void sendLogin();
    void onKey(int keyCode);

    std::shared_ptr<tq::MovieClip> clip_;
    std::shared_ptr<tq::TextField> idTxt_, pwTxt_, alertTxt_;
    std::shared_ptr<tq::DisplayObject> loginBtn_, okBtn_, alert_;
    State state_ = State::Ready;
};
