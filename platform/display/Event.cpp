/*
 * Sets up an event's type and bubbling, and lets mouse listeners request a redraw.
 */
#include "platform/display/Event.h"

#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"

namespace tq {

Event::Event(std::string type, bool bubbles) : type_(std::move(type)), bubbles_(bubbles) {}

void MouseEvent::updateAfterEvent() { Stage::requestRedraw(); }

}  // namespace tq
