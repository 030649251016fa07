/*
 * Does the arithmetic for placing and colouring display objects. Both product operators apply the
 * right-hand operand first, so a parent's transform goes on the left of its child's. No state is
 * kept between calls.
 */
#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/display/ColorTransform.h"
#include "platform/display/Matrix.h"

namespace tq {

Matrix Matrix::compose(double x, double y, double scaleX, double scaleY, double rotationDeg) {
    Matrix m;
    if (rotationDeg == 0) {
        m.a = scaleX;
        m.d = scaleY;
    } else {
        double r = rotationDeg * std::numbers::pi / 180.0;
        double cs = std::cos(r), sn = std::sin(r);
        m.a = cs * scaleX;
        m.b = sn * scaleX;
        m.c = -sn * scaleY;
        m.d = cs * scaleY;
    }
    m.tx = x;
    m.ty = y;
    return m;
}

Matrix Matrix::operator*(const Matrix& n) const {
    Matrix m;
    m.a = a * n.a + c * n.b;
    m.b = b * n.a + d * n.b;
    m.c = a * n.c + c * n.d;
    m.d = b * n.c + d * n.d;
    // The move of n passes through this matrix: with a scale of 2 and tx of 3, an n.tx of 5 gives
    // 13.
    m.tx = a * n.tx + c * n.ty + tx;
    m.ty = b * n.tx + d * n.ty + ty;
    return m;
}

Matrix Matrix::inverted() const {
    double det = a * d - b * c;
    // A zero scale cannot be undone, so the default matrix is returned.
    if (det == 0) return {};
    Matrix m;
    m.a = d / det;
    m.b = -b / det;
    m.c = -c / det;
    m.d = a / det;
    // Needs the inverted a to d: scale 2 with a move of 10 gives 0.5 and -5.
    m.tx = -(m.a * tx + m.c * ty);
    m.ty = -(m.b * tx + m.d * ty);
    return m;
}

Rectangle Matrix::apply(const Rectangle& r) const {
    // Rotation can make any corner the extreme: 10 by 20 at the origin turned 90 degrees becomes x
    // -20, y 0, 20 by 10.
    Point p[4] = {apply(Point{r.x, r.y}), apply(Point{r.right(), r.y}), apply(Point{r.x, r.bottom()}),
                  apply(Point{r.right(), r.bottom()})};
    double l = p[0].x, t = p[0].y, rr = p[0].x, b = p[0].y;
    for (auto& q : p) {
        l = std::min(l, q.x);
        t = std::min(t, q.y);
        rr = std::max(rr, q.x);
        b = std::max(b, q.y);
    }
    return {l, t, rr - l, b - t};
}

ColorTransform ColorTransform::tint(unsigned color, double amount) {
    amount = std::clamp(amount, 0.0, 1.0);
    ColorTransform ct;
    ct.redMultiplier = ct.greenMultiplier = ct.blueMultiplier = 1 - amount;
    // Full red at amount 0.5 gives multipliers of 0.5 and a red offset of 127.5.
    ct.redOffset = ((color >> 16) & 0xFF) * amount;
    ct.greenOffset = ((color >> 8) & 0xFF) * amount;
    ct.blueOffset = (color & 0xFF) * amount;
    return ct;
}

ColorTransform ColorTransform::operator*(const ColorTransform& in) const {
    ColorTransform ct;
    ct.redMultiplier = redMultiplier * in.redMultiplier;
    ct.greenMultiplier = greenMultiplier * in.greenMultiplier;
    ct.blueMultiplier = blueMultiplier * in.blueMultiplier;
    ct.alphaMultiplier = alphaMultiplier * in.alphaMultiplier;
    // The inner offset is scaled too: 100 through a multiplier of 0.5 and an offset of 10 gives
    // 60.
    ct.redOffset = in.redOffset * redMultiplier + redOffset;
    ct.greenOffset = in.greenOffset * greenMultiplier + greenOffset;
    ct.blueOffset = in.blueOffset * blueMultiplier + blueOffset;
    ct.alphaOffset = in.alphaOffset * alphaMultiplier + alphaOffset;
    return ct;
}

}  // namespace tq
