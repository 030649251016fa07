#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "platform/display/MouseEvent.h"
#include "platform/display/MovieClip.h"
#include "shell/ExtEvent.h"

namespace tq {
class TextField;
}

// Small lookups the screen controllers share: their controls are found by instance name in
// the art, and a missing one is written to the debug channel rather than crashing the screen.
namespace screen {

std::shared_ptr<tq::DisplayObject> child(const tq::DisplayObjectContainer& parent, std::string_view name,
                                         std::string_view who);
std::shared_ptr<tq::TextField> textField(const tq::DisplayObjectContainer& parent, std::string_view name,
                                         std::string_view who);
// Sets a text field's text when the field exists (optional fields of the art).
void setTextIfAny(const tq::DisplayObjectContainer& parent, std::string_view name, const std::string& text);
// Opens the pupil's score page in the browser.
void openScorePage();

// Wires the screen's "close_btn": a click hides the screen and reports CLOSED.
template <class Screen>
void wireCloseButton(const tq::DisplayObjectContainer& clip, const std::weak_ptr<Screen>& weak, std::string_view who) {
    auto close = child(clip, "close_btn", who);
    if (!close) return;
    close->setTabEnabled(true);
    close->addEventListener(tq::MouseEvent::CLICK, [weak](tq::Event&) {
        if (auto s = weak.lock()) {
            s->setIsVisible(false);
            ExtEvent closed(ExtEvent::CLOSED);
            s->dispatchEvent(closed);
        }
    }, weak);
}

}  // namespace screen
