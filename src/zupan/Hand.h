#pragma once
#include <memory>
#include <string>

#include "platform/display/MovieClip.h"
#include "platform/display/Point.h"
#include "platform/display/Shape.h"

namespace zupan {

// The pushing hand. Its inner clip `hand` has one labelled frame per pose ("init", "a1"-"a9",
// "d1"-"d4", "f-1"-"f4", "x0"-"x4" and each with "e" in front while it pushes); every pose
// frame holds `kou`, the fingertip. Changing the pose shifts the inner clip so the fingertip
// stays put on screen: to bring a pose to point P, move the hand to P + spot.
class Hand : public tq::MovieClip {
public:
    Hand();

    std::shared_ptr<tq::MovieClip> hand;  // the poses
    tq::Point spot;                       // the pose's fingertip offset from the first pose's

    const std::string& style() const { return style_; }
    // A pose the art lacks is written to the console and leaves the pose as it was.
    void setStyle(const std::string& label);

    // The empty hit area: the hand, and the abacus that shares it, take no pointer input.
    const std::shared_ptr<tq::Shape>& noHit() const { return noHit_; }

private:
    tq::Point kouPosition() const;

    tq::Point point_;
    std::string style_ = "init";
    std::shared_ptr<tq::Shape> noHit_;
};

}  // namespace zupan
