#pragma once
#include "platform/display/MovieClip.h"

namespace flash {

// The girl's head (여자아이머리_12) on the flashed-numbers views: it sways by itself between 1
// and 5 degrees while it is on the stage.
class GirlHead : public tq::MovieClip {
public:
    GirlHead();
    double step = 0.2;
    double phase = 0;

private:
    tq::ListenerId frame_ = 0;
};

}  // namespace flash
