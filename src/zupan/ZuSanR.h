#pragma once
#include "platform/display/MovieClip.h"

namespace zupan {

// One rod of the abacus (zusan: abacus, r: rod): a clip of 21 frames, one per picture.
// num 0-9 shows the digit, 10-19 the digit num - 10 in the colour form, 20 the loose beads
// after a tilt. Readers take num % 10 as the rod's digit, so the loose rod reads 0.
class ZuSanR : public tq::MovieClip {
public:
    static constexpr int COLOR = 10;
    static constexpr int LOOSE = 20;

    ZuSanR();

    int num() const { return num_; }
    // Values outside 0..20 are clamped, so the rod always shows one of its pictures.
    void setNum(int value);

private:
    int num_ = 0;
};

}  // namespace zupan
