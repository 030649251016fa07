#pragma once
#include "platform/display/MovieClip.h"

namespace practice {

// A balloon that bobs 10 units about where it was placed (qiqiu: balloon), every frame from
// creation until it is taken off its parent. All balloons of a module share one phase, so two
// on a view each move it on: they bob at twice the rate of one.
class Qiqiu : public tq::MovieClip {
public:
    static inline double i = 0;
    static constexpr double end = 6.283185307179586;
    static constexpr double speed = 0.05;

    Qiqiu();

    // The y it had when placed.
    double isY = 0;

private:
    void move();

    bool placed_ = false;
    tq::ListenerId frame_ = 0;
};

}  // namespace practice
