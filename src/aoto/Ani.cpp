/*
 * Tracks one number as an offset a_ from start_, advanced by resize() and measured by progress().
 * Set must come first, because the mode it picks decides what s_, c_ and d_ mean in both.
 */
#include "src/aoto/Ani.h"

#include <cmath>

void Ani::Set(double startValue, double endValue, const std::string& mode, const Spec& spec) {
    a_ = 0;
    c_ = 0;
    d_ = 0;
    start_ = startValue;
    b_ = endValue - startValue;
    s_ = spec.step != 0 ? spec.step : 0.2;
    t_ = spec.damping != 0 ? spec.damping : 0.8;
    if (mode == "kmk") {
        mode_ = Mode::Kmk;
    } else if (mode == "mkm") {
        mode_ = Mode::Mkm;
        // resize() multiplies by 0.1 again, so a step of 0.2 covers 0.2, then 0.4, then 0.6 of
        // what remains.
        s_ *= 10;
    } else if (mode == "mmm") {
        mode_ = Mode::Mmm;
        // The end value serves as velocity: 10 with step 0.2 moves 8, then 6.4, then 5.12.
        c_ = endValue;
        s_ = 1 - s_;
    } else {
        mode_ = Mode::Kmm;
    }
}

double Ani::resize() {
    switch (mode_) {
    case Mode::Kmm:
        a_ += (b_ - a_) * s_;
        break;
    case Mode::Kmk:
        d_ = (d_ + (b_ - a_) * s_) * t_;
        a_ += d_;
        break;
    case Mode::Mkm:
        c_ += s_ * 0.1;
        a_ += (b_ - a_) * c_;
        break;
    case Mode::Mmm:
        c_ *= s_;
        a_ += c_;
        b_ = a_;
        break;
    }
    return start_ + a_;
}

double Ani::progress() const {
    switch (mode_) {
    case Mode::Kmm:
    case Mode::Mkm:
        return a_ / b_ + d_;
    case Mode::Mmm:
        return 1 - std::fabs(c_);
    case Mode::Kmk:
        return 1 - std::fabs(b_ - a_) + std::fabs(d_ * 0.01);
    }
    return 1;
}
