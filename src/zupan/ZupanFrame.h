#pragma once
#include <memory>
#include <vector>

#include "platform/art/Library.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Shape.h"
#include "platform/sound/Sound.h"
#include "src/zupan/ZuSanR.h"

namespace zupan {

// What both versions of the abacus frame (Zupan) share: the rods, laid out right to left,
// the place marks on every third rod, and the frame's two sounds. The frame art's first three
// children are its shapes, each drawn 100 units wide and stretched to fit the rods.
class ZupanFrame : public tq::MovieClip {
public:
    // The library the frame's rods and marks are made from ("ZuSanR", "point", "point2").
    explicit ZupanFrame(std::weak_ptr<const tq::Library> library);

    // The rods by number: 0 the rightmost. Entries past rodCount() may remain from an earlier,
    // larger build and are not used.
    std::vector<std::shared_ptr<ZuSanR>> lineZ;
    tq::Sound sound;    // "sound0", the bead click
    tq::Sound noSound;  // "sound1", silence, for mental mode

    // style: the marked rod; total: rods; oneX: margin from the frame's edges to the outer
    // rods; geli: rod spacing.
    virtual void reSet(int style, int total, double oneX, double geli) = 0;

    int rodCount() const { return total_; }
    // A rod in use, or null.
    std::shared_ptr<ZuSanR> rod(int i) const;

    // Every rod to 0, then the digits of |value| one per rod: the last whole digit on rod
    // unitRod, higher digits to its left, decimals to its right; digits off the rods are
    // dropped. Silent.
    void showNumber(double value, int unitRod);

protected:
    // The frame shapes get the width of the rods plus oneX on either side.
    static void stretch(const std::vector<std::shared_ptr<tq::DisplayObject>>& shapes, int total, double oneX,
                        double geli);
    // Makes the rods (behind everything, each at 0) and the marks (in front of everything).
    // Returns what it added.
    std::vector<std::shared_ptr<tq::DisplayObject>> addRods(int style, int total, double oneX, double geli);

private:
    std::weak_ptr<const tq::Library> library_;
    std::shared_ptr<tq::Shape> noHit_;  // shared by every mark: marks take no pointer input
    int total_ = 0;
};

}  // namespace zupan
