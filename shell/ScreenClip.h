#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "platform/display/MovieClip.h"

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

}  // namespace screen
