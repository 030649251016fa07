/*
 * Prepares timelines for playback and answers which keyframe a layer shows at a frame. finish()
 * must run once the layers are filled and before any lookup, because keyframeAt() does a binary
 * search that relies on the order finish() sorts into. It also joins adjoining keyframes into
 * spans and stretches totalFrames to the last used frame.
 */
#include "platform/display/Timeline.h"

#include <algorithm>
#include <limits>

namespace tq {

// An already larger totalFrames is kept, so trailing empty frames survive.
void Timeline::finish() {
    int last = totalFrames;
    for (auto& layer : layers) {
        std::sort(layer.keyframes.begin(), layer.keyframes.end(),
                  [](const Keyframe& a, const Keyframe& b) { return a.frame < b.frame; });
        int span = -1;
        const Keyframe* previous = nullptr;
        for (std::size_t k = 0; k < layer.keyframes.size(); ++k) {
            Keyframe& key = layer.keyframes[k];
            if (key.frame < 1) key.frame = 1;
            if (key.duration < 1) key.duration = 1;
            bool continues = previous && previous->placement && key.placement &&
                             previous->frame + previous->duration == key.frame &&
                             previous->placement->name == key.placement->name &&
                             previous->placement->symbol == key.placement->symbol;
            // A span is named by the index of its first keyframe. Keyframes at 1 (duration 5) and
            // 6 with the same name and symbol meet, as 1 + 5 = 6, so both get span 0.
            if (!continues) span = static_cast<int>(k);
            key.span = key.placement ? span : -1;
            previous = &key;
            last = std::max(last, key.frame + key.duration - 1);
        }
    }
    for (auto& label : labels) last = std::max(last, label.frame);
    for (auto& sound : sounds) last = std::max(last, sound.frame);
    std::sort(labels.begin(), labels.end(), [](const FrameLabel& a, const FrameLabel& b) { return a.frame < b.frame; });
    totalFrames = std::max(1, last);
}

const Keyframe* Timeline::keyframeAt(const Layer& layer, int frame) const {
    int first, last;
    return keyframeAt(layer, frame, first, last);
}

// With keyframes at 1 (duration 5) and 10, frame 7 falls in a gap: the result is null, with first
// 6 and last 9.
const Keyframe* Timeline::keyframeAt(const Layer& layer, int frame, int& first, int& last) const {
    // The last keyframe starting at or before the frame, if it still lasts.
    auto it = std::upper_bound(layer.keyframes.begin(), layer.keyframes.end(), frame,
                               [](int f, const Keyframe& k) { return f < k.frame; });
    last = it == layer.keyframes.end() ? std::numeric_limits<int>::max() : it->frame - 1;
    if (it == layer.keyframes.begin()) {
        first = std::numeric_limits<int>::min();
        return nullptr;
    }
    --it;
    const int end = it->frame + it->duration;
    if (frame >= end) {
        first = end;
        return nullptr;
    }
    first = it->frame;
    last = std::min(last, end - 1);
    return &*it;
}

int Timeline::frameOf(const std::string& label) const {
    for (auto& l : labels) {
        if (l.name == label) return l.frame;
    }
    return 0;
}

}  // namespace tq
