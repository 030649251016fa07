#pragma once
#include "src/zupan/ZupanFrame.h"

namespace zupan {

// The abacus frame as the lessons and the abacus-reading drill carry it: rebuilt from nothing
// on every reSet, its three frame shapes kept in `toll`.
class Zupan : public ZupanFrame {
public:
    explicit Zupan(std::weak_ptr<const tq::Library> library);

    std::shared_ptr<tq::Sprite> toll;  // the three frame shapes, in their order

    void reSet(int style, int total, double oneX = 48, double geli = 55) override;
};

}  // namespace zupan
