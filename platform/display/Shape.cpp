/*
 * Marks the shape changed whenever its drawing is requested for editing.
 */
#include "platform/display/Shape.h"

namespace tq {

Graphics& Shape::graphics() {
    markChanged();
    return graphics_;
}

}  // namespace tq
