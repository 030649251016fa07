#pragma once
#include <memory>
#include <string>

#include "platform/display/EventDispatcher.h"
#include "platform/display/MovieClip.h"

// The welcome screen: the pupil's name, study (SELECTED {selNo: 2}), log out ({selNo: 1}) and
// the score page.
class PopWelcomeVw : public tq::EventDispatcher, public std::enable_shared_from_this<PopWelcomeVw> {
public:
    void create(std::shared_ptr<tq::MovieClip> clip);
    void initUI(const std::string& name);
    void setIsVisible(bool on);

private:
    void select(int selNo);
    std::shared_ptr<tq::MovieClip> clip_;
};
