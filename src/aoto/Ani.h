#pragma once
#include <string>
#include <vector>

// One tweened value (aoto: the lesson player's motion helpers). Four easing modes:
// "kmm" covers a fraction of the remaining distance per step, "kmk" is a damped spring,
// "mkm" covers a growing fraction, "mmm" coasts from a starting velocity.
class Ani {
public:
    // A property spec: [mode name, end value, step factor (optional), damping (optional)].
    struct Spec {
        std::string mode;
        double end = 0;
        double step = 0;     // 0: the default 0.2
        double damping = 0;  // 0: the default 0.8
    };

    void Set(double startValue, double endValue, const std::string& mode, const Spec& spec);

    // Advances one step and gives the new value.
    double resize();
    // The mode's completion measure; NaN when the distance is 0 in "kmm" and "mkm".
    double progress() const;
    double end() const { return b_ + start_; }

private:
    enum class Mode { Kmm, Kmk, Mkm, Mmm };
    Mode mode_ = Mode::Kmm;
    double start_ = 0, a_ = 0, b_ = 0, c_ = 0, d_ = 0, s_ = 0.2, t_ = 0.8;
};
