#pragma once

namespace tq {

// Colour applied to an object and everything in it: each channel c (0..255) becomes
// c * multiplier + offset, clamped. The identity leaves colours as drawn.
struct ColorTransform {
    double redMultiplier = 1, greenMultiplier = 1, blueMultiplier = 1, alphaMultiplier = 1;
    double redOffset = 0, greenOffset = 0, blueOffset = 0, alphaOffset = 0;

    // Tints towards a colour (0xRRGGBB) by amount 0..1.
    static ColorTransform tint(unsigned color, double amount = 1);
    bool isIdentity() const { return *this == ColorTransform{}; }
    // This colour transform applied after `inner`.
    ColorTransform operator*(const ColorTransform& inner) const;

    bool operator==(const ColorTransform&) const = default;
};

}  // namespace tq
