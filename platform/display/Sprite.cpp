#include "platform/display/Sprite.h"

#include <algorithm>
#include <limits>

#include "platform/app/Console.h"
#include "platform/display/MovieClip.h"

namespace tq {

namespace {
PendingTimeline* g_pending = nullptr;
int g_buildDepth = 0;
}  // namespace

PendingTimeline::PendingTimeline(std::shared_ptr<const Timeline> timeline, std::shared_ptr<const SymbolSource> source)
    : timeline_(std::move(timeline)), source_(std::move(source)), outer_(g_pending) {
    g_pending = this;
}

PendingTimeline::~PendingTimeline() {
    if (g_pending == this) g_pending = outer_;
}

BuildScope::BuildScope() { ++g_buildDepth; }
BuildScope::~BuildScope() { --g_buildDepth; }
bool BuildScope::active() { return g_buildDepth > 0; }

Sprite::Sprite() {
    if (g_pending && !g_pending->taken_) {
        PendingTimeline* p = g_pending;
        p->taken_ = true;
        // Objects made while this one builds its children must not take this timeline.
        g_pending = p->outer_;
        timeline_ = p->timeline_;
        source_ = p->source_;
        if (timeline_) {
            slots_.resize(timeline_->layers.size());
            BuildScope building;
            placedFrame_ = 0;
            placeFrame(1);
        }
    }
}

Sprite::~Sprite() = default;

Graphics& Sprite::graphics() {
    markChanged();
    return graphics_;
}

void Sprite::setButtonMode(bool v) { buttonMode_ = v; }

Rectangle Sprite::contentBounds() const { return graphics_.bounds().united(DisplayObjectContainer::contentBounds()); }

void Sprite::placeFrame(int frame) {
    if (!timeline_ || frame == placedFrame_) {
        placedFrame_ = frame;
        return;
    }
    placedFrame_ = frame;
    // Taken before placing, so that a move made while placing is seen by the next frame.
    const std::uint64_t selfMoves = DisplayObject::selfMoves();
    const bool selfMoved = selfMoves != seenSelfMoves_;
    seenSelfMoves_ = selfMoves;
    if (!selfMoved && frame >= stillFirst_ && frame <= stillLast_) return;
    BuildScope building;
    const std::uint64_t placing = ++placings_;
    stillFirst_ = 1;
    stillLast_ = 0;
    int first = 1, last = std::numeric_limits<int>::max();
    const auto& layers = timeline_->layers;
    for (std::size_t i = 0; i < layers.size(); ++i) {
        Slot& slot = slots_[i];
        int from, to;
        const Keyframe* key = timeline_->keyframeAt(layers[i], frame, from, to);
        first = std::max(first, from);
        last = std::min(last, to);
        if (key == slot.key && slot.settled && !selfMoved) continue;
        const bool places = key && key->placement;
        auto current = slot.object.lock();
        if (places && slot.span >= 0 && slot.span == key->span) {
            // The same object goes on; a new keyframe of its span may move it. One that code
            // removed (and perhaps let go) stays away for the rest of its span; one held out of
            // this sprite for now is placed again once code puts it back.
            const bool here = current && current->parent() == this;
            if (here) current->applyPlacement(*key->placement, false);
            slot.key = key;
            slot.settled = here || !current;
            continue;
        }
        if (current && current->parent() == this) removeChild(current.get());
        slot = Slot{};
        slot.key = key;
        // A symbol that cannot be built is tried again on the next frame.
        slot.settled = !places || !source_;
        if (slot.settled) continue;
        std::shared_ptr<DisplayObject> object;
        try {
            object = source_->create(key->placement->symbol);
        } catch (const std::exception& e) {
            trace("Error building \"" + key->placement->symbol + "\": " + e.what());
        }
        if (!object) continue;
        object->applyPlacement(*key->placement, true);
        slot.settled = true;
        slot.span = key->span;
        slot.object = object;
        // In front of every object of the layers below, else behind those of the layers above,
        // else at the back, behind what code added.
        int index = -1;
        for (std::size_t j = 0; j < i; ++j) {
            if (auto below = slots_[j].object.lock()) {
                int at = getChildIndex(below.get());
                if (at >= 0) index = std::max(index, at + 1);
            }
        }
        if (index < 0) {
            index = 0;
            int lowest = -1;
            for (std::size_t j = i + 1; j < layers.size(); ++j) {
                if (auto above = slots_[j].object.lock()) {
                    int at = getChildIndex(above.get());
                    if (at >= 0 && (lowest < 0 || at < lowest)) lowest = at;
                }
            }
            if (lowest >= 0) index = lowest;
        }
        addChildAt(object, index);
    }
    // Not when code run while placing has placed another frame meanwhile.
    const bool still = placings_ == placing && std::all_of(slots_.begin(), slots_.end(), [](const Slot& s) { return s.settled; });
    stillFirst_ = still ? first : 1;
    stillLast_ = still ? last : 0;
}

}  // namespace tq
