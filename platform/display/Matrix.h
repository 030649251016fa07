#pragma once
#include "platform/display/Point.h"
#include "platform/display/Rectangle.h"

namespace tq {

// A 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    // Scale, then rotate (degrees, clockwise on screen), then translate.
    static Matrix compose(double x, double y, double scaleX, double scaleY, double rotationDeg);

    Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // This transform after `inner`: (this * inner)(p) = this(inner(p)).
    Matrix operator*(const Matrix& inner) const;
    // The inverse; the identity for a transform that cannot be inverted.
    Matrix inverted() const;
    bool invertible() const { return a * d - b * c != 0; }
    // The bounds of a rectangle after this transform.
    Rectangle apply(const Rectangle& r) const;

    bool operator==(const Matrix&) const = default;
};

}  // namespace tq
