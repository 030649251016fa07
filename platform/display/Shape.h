#pragma once
#include "platform/display/DisplayObject.h"
#include "platform/display/Graphics.h"

namespace tq {

// A drawing and nothing else: it takes no pointer input of its own (a hit on it goes to the
// container that holds it).
class Shape : public DisplayObject {
public:
    Graphics& graphics();
    const Graphics& graphics() const { return graphics_; }

    Rectangle contentBounds() const override { return graphics_.bounds(); }
    bool hitContent(Point local) const override { return graphics_.hitTest(local); }
    bool isInteractive() const override { return false; }

private:
    Graphics graphics_;
};

}  // namespace tq
