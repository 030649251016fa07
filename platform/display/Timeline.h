#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/ColorTransform.h"

namespace tq {

class DisplayObject;
class Sound;

// A frame label of a timeline.
struct FrameLabel {
    std::string name;
    int frame = 1;

    bool operator==(const FrameLabel&) const = default;
};

// An instance a keyframe places: which symbol, under which instance name, where.
struct Placement {
    std::string symbol;
    std::string name;
    double x = 0, y = 0, scaleX = 1, scaleY = 1, rotation = 0, alpha = 1;
    bool visible = true;
    std::optional<ColorTransform> color;
};

// A keyframe holds its placement (or nothing: an empty keyframe) for `duration` frames.
struct Keyframe {
    int frame = 1;
    int duration = 1;
    std::optional<Placement> placement;
    // Keyframes that follow each other without a gap and place the same name and symbol share
    // a span: they show one object. Filled by Timeline::finish().
    int span = -1;
};

// Layers are listed back to front; each layer's keyframes in frame order.
struct Layer {
    std::string name;
    std::vector<Keyframe> keyframes;
};

// A sound placed on a timeline: it plays from `frame` on, with the playhead.
struct TimelineSound {
    std::string sound;
    int frame = 1;
};

// A timeline as an animation editor keeps it.
struct Timeline {
    std::string scene;
    int totalFrames = 1;
    std::vector<FrameLabel> labels;
    std::vector<Layer> layers;
    std::vector<TimelineSound> sounds;

    // Sorts keyframes, computes spans, and makes totalFrames cover every keyframe and label.
    void finish();
    // The keyframe of a layer shown at a frame, or null. With `first` and `last`, also the
    // frames around it over which the layer shows the same.
    const Keyframe* keyframeAt(const Layer& layer, int frame) const;
    const Keyframe* keyframeAt(const Layer& layer, int frame, int& first, int& last) const;
    // The frame of a label, or 0.
    int frameOf(const std::string& label) const;
};

// Where a timeline's placed instances and sounds come from (the art library).
class SymbolSource {
public:
    virtual ~SymbolSource() = default;
    // A new instance of a symbol, or null when there is none of that name.
    virtual std::shared_ptr<DisplayObject> create(const std::string& symbol) const = 0;
    // A library sound, or null.
    virtual const Sound* sound(const std::string& name) const = 0;
};

// While it lives, the next Sprite (or MovieClip) constructed takes this timeline and builds
// its first frame's children in its constructor, before the constructor of a derived class
// runs, so a behaviour class finds its placed children at once. The art library wraps the
// call of a class factory in one; the factory must construct its object first.
class PendingTimeline {
public:
    PendingTimeline(std::shared_ptr<const Timeline> timeline, std::shared_ptr<const SymbolSource> source);
    ~PendingTimeline();
    PendingTimeline(const PendingTimeline&) = delete;
    PendingTimeline& operator=(const PendingTimeline&) = delete;
    bool taken() const { return taken_; }

private:
    friend class Sprite;
    std::shared_ptr<const Timeline> timeline_;
    std::shared_ptr<const SymbolSource> source_;
    PendingTimeline* outer_;
    bool taken_ = false;
};

// While one lives, timeline building is in progress: newly built clips keep their first
// frame's script pending until the builder runs it (see docs/timeline.md).
class BuildScope {
public:
    BuildScope();
    ~BuildScope();
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;
    static bool active();
};

}  // namespace tq
