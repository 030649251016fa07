#include "src/student/kit/Panel.h"

#include <algorithm>

namespace practice {

void keepInside(tq::DisplayObject& figure, const tq::DisplayObject& panel, double edge) {
    tq::Rectangle r = panel.getBounds(&figure);
    // The edge in the figure's units: a scaled figure is cut at the same line on screen.
    const double sx = figure.scaleX() != 0 ? edge / figure.scaleX() : edge;
    const double sy = figure.scaleY() != 0 ? edge / figure.scaleY() : edge;
    r.x += sx;
    r.y += sy;
    r.width = std::max(0.0, r.width - 2 * sx);
    r.height = std::max(0.0, r.height - 2 * sy);
    figure.setClipRect(r);
}

}  // namespace practice
