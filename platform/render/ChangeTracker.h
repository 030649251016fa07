#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/display/Matrix.h"
#include "platform/render/Image.h"

namespace tq {

class DisplayObject;
class Stage;

// Finds where the stage's picture changed since the last frame. It remembers, for everything
// drawn (each drawing, each text field, the focus frame), the pixels it covers and a digest of
// how it looks there (its transform, colour, alpha, clips, masks, content); what moved, changed,
// appeared or disappeared changes the pixels of its old and its new place. Children that change
// their order among their siblings count as changed.
class ChangeTracker {
public:
    // The rectangles within area (pixels, the stage's bounds) whose pixels changed since the last
    // call, merged where they overlap; all of area the first time and after forget() or a change
    // of toPixels or area.
    std::vector<PixelRect> changes(const Stage& stage, const Matrix& toPixels, PixelRect area);
    void forget() { seen_.clear(), orders_.clear(), known_ = false; }

    // The drawings (drawn leaves: shapes, sprites' own drawings, text fields) of the last frame,
    // in drawing order, so a picture of the first few can be kept while they stay the same.
    std::size_t leafCount() const { return prefix_.size() - 1; }
    // A digest of the first n drawings: what each is, where and how it is drawn.
    std::uint64_t digestOfFirst(std::size_t n) const { return prefix_[n]; }
    // How many of the first drawings are as they were in the frame before, at most as many as
    // can be drawn apart from the rest (no group, for alpha or a mask, holds drawings on both
    // sides).
    std::size_t unchangedLeaves() const { return unchanged_; }
    // Whether the first n drawings can be drawn apart from the rest.
    bool splitsAt(std::size_t n) const { return n == 0 || splits_[n]; }

    // Pixels beyond a drawing's bounds that antialiasing and hairlines may touch.
    static constexpr int kPad = 2;

private:
    struct Key {
        const DisplayObject* object;
        const DisplayObject* maskOf;  // drawn as the mask of this object, or null
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const {
            return std::hash<const void*>()(k.object) * 31 + std::hash<const void*>()(k.maskOf);
        }
    };
    struct Seen {
        std::uint64_t serial = 0;
        std::uint64_t look = 0;
        PixelRect box;
        std::uint64_t frame = 0;
    };
    struct Order {
        std::uint64_t serial = 0;
        std::vector<std::uint64_t> children;
        std::uint64_t frame = 0;
    };
    struct Context {
        Matrix toPixels;         // the object's parent's units to pixels
        std::uint64_t look = 0;  // what the ancestors add: alpha, colour, clips, masks
        PixelRect clip;          // what the ancestors' clips leave
        bool forced = false;     // changed place among siblings: counts as changed
        bool asMask = false;
        const DisplayObject* maskOf = nullptr;
    };

    void visit(const DisplayObject& o, const Context& parent);
    void visitMask(const DisplayObject& mask, const DisplayObject& masked, const Context& context);
    // The children whose place among their siblings changed: [first, last) of the new list.
    void reordered(const DisplayObject& container, const std::shared_ptr<DisplayObject>* children, std::size_t count,
                   std::size_t& first, std::size_t& last);
    void drawn(Key key, std::uint64_t serial, PixelRect box, std::uint64_t look, bool forced);
    void add(PixelRect box);

    std::unordered_map<Key, Seen, KeyHash> seen_;
    std::unordered_map<const DisplayObject*, Order> orders_;
    std::unordered_set<const DisplayObject*> masking_;
    std::vector<PixelRect> damage_;
    std::vector<std::uint64_t> prefix_{0}, lastPrefix_;  // digests of the first n drawings
    std::vector<char> splits_;         // [n]: whether the first n drawings can be drawn apart
    std::vector<std::size_t> groups_;  // the drawing each open group starts at
    std::size_t unchanged_ = 0;
    std::uint64_t frame_ = 0;
    bool known_ = false;
    Matrix toPixels_, worldToPixels_;
    PixelRect area_;
};

}  // namespace tq
