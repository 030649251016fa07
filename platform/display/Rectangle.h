/*
 * Plain rectangle arithmetic on a corner and a size, with right and bottom derived on demand.
 */
#pragma once
#include <algorithm>

namespace tq {

struct Rectangle {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    double left() const { return x; }
    double top() const { return y; }
    double right() const { return x + width; }
    double bottom() const { return y + height; }
    bool isEmpty() const { return width <= 0 || height <= 0; }
    bool contains(double px, double py) const {
        // Right and bottom edges are outside, so rectangles side by side never both claim a point.
        return px >= x && px < x + width && py >= y && py < y + height;
    }
    // The smallest rectangle holding both; an empty side gives the other.
    Rectangle united(const Rectangle& o) const {
        if (isEmpty()) return o;
        if (o.isEmpty()) return *this;
        double l = std::min(x, o.x), t = std::min(y, o.y);
        double r = std::max(right(), o.right()), b = std::max(bottom(), o.bottom());
        // From 0 to 10 and from 20 to 30 across gives x 0, width 30.
        return {l, t, r - l, b - t};
    }

    bool operator==(const Rectangle&) const = default;
};

}  // namespace tq
