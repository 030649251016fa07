#pragma once
#include "src/zupan/ZupanFrame.h"

namespace zupan::practice {

// The abacus frame as the practice drills carry it: built once, in place, over its own art.
class Zupan : public ZupanFrame {
public:
    using ZupanFrame::ZupanFrame;

    int index = 0;  // the marked rod, which is also the unit rod
    int total = 0;

    // Stretches the frame's first three children and adds the rods and marks. Meant to be
    // called once; a second call replaces the rods and marks the first one added.
    void reSet(int style, int total, double oneX = 48, double geli = 55) override;

    // Shows a value on the rods (last whole digit on rod `index`), nothing else.
    void setNum(double value) { showNumber(value, index); }

private:
    std::vector<std::shared_ptr<tq::DisplayObject>> added_;
};

}  // namespace zupan::practice
