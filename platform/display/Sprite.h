#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Graphics.h"
#include "platform/display/Timeline.h"

namespace tq {

// A container with a drawing of its own, drawn behind its children. A sprite built from a
// library symbol shows that symbol's first frame.
class Sprite : public DisplayObjectContainer {
public:
    Sprite();
    ~Sprite() override;

    Graphics& graphics();
    const Graphics& graphics() const { return graphics_; }

    // Shows a hand cursor over the sprite.
    bool buttonMode() const { return buttonMode_; }
    void setButtonMode(bool v);
    bool useHandCursor() const { return useHandCursor_; }
    void setUseHandCursor(bool v) { useHandCursor_ = v; }

    // Another object whose drawn content stands for this sprite in hit testing: a hit on it is a
    // hit on this sprite, and nothing inside the sprite is tested any more. An empty shape
    // therefore makes the sprite and everything in it take no pointer input. A hit area
    // outside the display tree is placed in this sprite's own units.
    const std::shared_ptr<DisplayObject>& hitArea() const { return hitArea_; }
    void setHitArea(std::shared_ptr<DisplayObject> area) { hitArea_ = std::move(area); }

    Rectangle contentBounds() const override;
    bool hitContent(Point local) const override { return graphics_.hitTest(local); }

protected:
    // The symbol's timeline, when the sprite was built from the art; else null.
    const std::shared_ptr<const Timeline>& timeline() const { return timeline_; }
    const std::shared_ptr<const SymbolSource>& source() const { return source_; }
    // The frame whose children are placed now (1 without a timeline).
    int placedFrame() const { return placedFrame_; }
    // Places the children of a frame: instances kept where the frame continues their span,
    // built where it starts a new one, removed where their span ends.
    void placeFrame(int frame);

private:
    struct Slot {
        int span = -1;
        std::weak_ptr<DisplayObject> object;
        const Keyframe* key = nullptr;  // the keyframe the layer showed last
        // Showing that keyframe again would change nothing (until an object moves itself).
        bool settled = false;
    };

    Graphics graphics_;
    bool buttonMode_ = false;
    bool useHandCursor_ = true;
    std::shared_ptr<DisplayObject> hitArea_;

    std::shared_ptr<const Timeline> timeline_;
    std::shared_ptr<const SymbolSource> source_;
    std::vector<Slot> slots_;  // one per layer
    int placedFrame_ = 1;
    std::uint64_t seenSelfMoves_ = 0;
    // Frames over which every layer shows what it shows now, all of it settled.
    int stillFirst_ = 1, stillLast_ = 0;
    std::uint64_t placings_ = 0;
};

}  // namespace tq
