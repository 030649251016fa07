#pragma once
#include <memory>

#include "platform/display/EventDispatcher.h"

namespace tq {
class TextField;
}

namespace calc {

// The games' answer field: digits only, at most 11 characters with the commas, which are put in
// as the pupil types, the caret kept at the end. Returns the listener, for the game to take off
// when it is cancelled.
tq::ListenerId commaAnswer(const std::shared_ptr<tq::TextField>& field);

}  // namespace calc
