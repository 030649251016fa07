#pragma once
#include "platform/display/DisplayObject.h"

namespace practice {

// Keeps a figure that reaches past the panel it stands in (a hand's sleeve, a body, a face)
// inside it: nothing of the figure is drawn beyond the panel's bounds less its edge. Both must
// already be in the same display tree; the cut follows the figure if it is moved afterwards.
void keepInside(tq::DisplayObject& figure, const tq::DisplayObject& panel, double edge = 3);

}  // namespace practice
