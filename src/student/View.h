#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "platform/display/MovieClip.h"

namespace practice {

// One view of a practice module ("menu", "check", "game", "end"): a clip of the module's art
// that the frame shows alone above its background. A view moves on only through Main::child
// and never holds another view. An operation a view lacks does nothing.
class View : public tq::MovieClip {
public:
    View();
    // Tells two instances apart in the log: the milliseconds of its creation time mod 100000.
    const int number;
    // A debug line of one of the view's steps: its number, the module word, then the line
    // ("Game.setData.0  ...").
    void out(const std::string& line) const;

    // The data handed over by the view before it (launch parameters, choices, problems, rows).
    virtual void setData(const nlohmann::json& data) { (void)data; }
    // Enter and Escape.
    virtual void nextPage() {}
    virtual void prevPage() {}
    // The module is closing: the game stops its reading, clock and abacus.
    virtual void cancelPlay() {}
};

}  // namespace practice
