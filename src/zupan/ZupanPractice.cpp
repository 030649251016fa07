/*
 * Rebuilds rods and marks while the frame shapes stay direct children.
 */
#include "src/zupan/ZupanPractice.h"

namespace zupan::practice {

void Zupan::reSet(int style, int total_, double oneX, double geli) {
    // Old rods lie at the lowest indexes, so they go before children 0 to 2 are read.
    for (const auto& old : added_) removeChild(old.get());
    std::vector<std::shared_ptr<tq::DisplayObject>> shapes;
    for (int k = 0; k < 3; ++k)
        if (auto shape = getChildAt(k)) shapes.push_back(shape);
    stretch(shapes, total_, oneX, geli);
    index = style;
    total = total_;
    added_ = addRods(style, total_, oneX, geli);
}

}  // namespace zupan::practice
