/*
 * Finds which pixel rectangles of a stage must be repainted since the last call. changes() walks
 * the display tree in drawing order through visit(); each drawing is reduced to a pixel box and a
 * hash of its look, which drawn() compares with what seen_ holds from the frame before. Entries
 * not stamped with the current frame_ are gone, and their old place counts as changed. Alongside,
 * prefix_ chains the hashes of all drawings so far, which gives the number of leading drawings
 * that stayed the same. The walk must match the renderer's order and grouping, or the results do
 * not fit what is drawn.
 */
#include "platform/render/ChangeTracker.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Shape.h"
#include "platform/display/SimpleButton.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"

namespace tq {
namespace {

// Order counts: the same words mixed in another order give another value.
std::uint64_t mix(std::uint64_t h, std::uint64_t v) {
    // splitmix64's finaliser over the running value and the next word
    std::uint64_t z = h ^ (v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2));
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

// Compares exact bits, so 0.0 and -0.0 differ; that costs at most a needless repaint.
std::uint64_t mix(std::uint64_t h, double v) {
    std::uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return mix(h, bits);
}

std::uint64_t mix(std::uint64_t h, const Matrix& m) {
    for (double v : {m.a, m.b, m.c, m.d, m.tx, m.ty}) h = mix(h, v);
    return h;
}

std::uint64_t mix(std::uint64_t h, const ColorTransform& ct) {
    for (double v : {ct.redMultiplier, ct.greenMultiplier, ct.blueMultiplier, ct.alphaMultiplier, ct.redOffset,
                     ct.greenOffset, ct.blueOffset, ct.alphaOffset})
        h = mix(h, v);
    return h;
}

PixelRect intersect(PixelRect a, PixelRect b) {
    int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    int x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    // Right and bottom edges are exclusive: spans 0 to 10 and 10 to 20 touch but share no pixel,
    // so the result is empty.
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

PixelRect unite(PixelRect a, PixelRect b) {
    // An empty rectangle still has a position, usually 0,0, which would stretch the union to
    // there.
    if (a.empty()) return b;
    if (b.empty()) return a;
    int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    int x1 = std::max(a.x + a.width, b.x + b.width), y1 = std::max(a.y + a.height, b.y + b.height);
    return {x0, y0, x1 - x0, y1 - y0};
}

// Whole pixels covering r after toPixels, grown by pad.
PixelRect pixelsOf(const Matrix& toPixels, const Rectangle& r, double pad) {
    if (r.isEmpty()) return {};
    Rectangle d = toPixels.apply(r);
    // Far off the window: kept within int, clipped later.
    auto clampInt = [](double v) { return std::clamp(v, -1e9, 1e9); };
    // Rounds outward: 10.3 to 12.6 with a pad of 1 becomes 9.3 to 13.6, then 9 to 14, so the width
    // is 5. With both ends within 1e9 of zero, the width is at most 2e9 and fits a 32-bit int.
    int x0 = static_cast<int>(std::floor(clampInt(d.x - pad)));
    int y0 = static_cast<int>(std::floor(clampInt(d.y - pad)));
    int x1 = static_cast<int>(std::ceil(clampInt(d.x + d.width + pad)));
    int y1 = static_cast<int>(std::ceil(clampInt(d.y + d.height + pad)));
    return {x0, y0, x1 - x0, y1 - y0};
}

// What a text field shows besides its text and format (which its version counts).
std::uint64_t textLook(const TextField& field) {
    std::uint64_t h = mix(field.version(), field.boxWidth());
    h = mix(h, field.boxHeight());
    const bool caret = field.type() == TextFieldType::Input && field.hasFocus();
    // The added 1 keeps a caret at index 0 apart from no caret, so gaining focus in an empty field
    // is a change.
    return mix(h, caret ? static_cast<std::uint64_t>(field.caretIndex()) + 1 : 0);
}

}  // namespace

std::vector<PixelRect> ChangeTracker::changes(const Stage& stage, const Matrix& toPixels, PixelRect area) {
    // Kept boxes are in the old pixels, so a new matrix or area starts over and the whole area is
    // returned.
    if (known_ && !(toPixels == toPixels_ && area == area_)) forget();
    const bool all = !known_;
    known_ = true;
    toPixels_ = toPixels;
    area_ = area;
    ++frame_;
    damage_.clear();
    lastPrefix_.swap(prefix_);
    // prefix_[n] is the hash of the first n drawings, hence one entry for none. splits_[n] tells
    // whether the frame can be cut before drawing n.
    prefix_.assign(1, 0);
    splits_.clear();
    groups_.clear();

    // Mirrors what the renderer draws, in the same order.
    Matrix parentToWorld = stage.parent() ? stage.parent()->concatenatedMatrix() : Matrix{};
    // The focus mark and masks are placed by world coordinates, whereas toPixels starts from the
    // stage's parent; undoing that parent's matrix bridges the two.
    worldToPixels_ = toPixels * parentToWorld.inverted();
    Context root;
    root.toPixels = toPixels;
    root.clip = area;
    visit(stage, root);
    splits_.push_back(1);  // after the last drawing
    // Counts equal leading drawings, then steps back to a place where no group is cut. If A B C
    // became A B D, two are equal; if B and D share a group that starts at B, the result is 1. It
    // stops at 0 at the latest, as no group can have started before the first drawing.
    unchanged_ = 0;
    while (unchanged_ + 1 < prefix_.size() && unchanged_ + 1 < lastPrefix_.size() &&
           prefix_[unchanged_ + 1] == lastPrefix_[unchanged_ + 1])
        ++unchanged_;
    while (!splitsAt(unchanged_)) --unchanged_;

    // The focus mark, as the renderer draws it: the plain frame 2 units wide around the
    // focused object, the ring its halo's width outside it.
    if (const auto mark = stage.focusMark()) {
        Rectangle r = mark->bounds;
        if (mark->ring) {
            const double out = Stage::RING_GAP + Stage::RING_HALO / 2;
            r = {r.x - out, r.y - out, r.width + 2 * out, r.height + 2 * out};
        }
        // A unit more all round: the frame's and the ring's outer half line.
        const double unit = std::hypot(worldToPixels_.a, worldToPixels_.b);
        // Hypot gives the pixel length of one unit along x, so the extra margin grows with the
        // scale.
        PixelRect box = intersect(pixelsOf(worldToPixels_, r, unit + kPad), area);
        std::uint64_t look = mix(mix(mix(mix(mark->ring ? 2 : 1, r.x), r.y), r.width), r.height);
        // No object has a null address, so this key cannot meet a drawing's. The mark bypasses
        // prefix_, so moving the focus damages its places without lowering unchanged_.
        drawn({nullptr, &stage}, 0, box, look, false);
    }

    // Gone since the last frame: their old place is uncovered.
    for (auto it = seen_.begin(); it != seen_.end();) {
        if (it->second.frame != frame_) {
            // add() takes the box before the entry is erased, since nothing else remembers where
            // the object was.
            add(it->second.box);
            it = seen_.erase(it);
        } else {
            ++it;
        }
    }
    // A container not visited this frame loses its remembered order and counts as unknown when it
    // returns.
    for (auto it = orders_.begin(); it != orders_.end();) {
        it = it->second.frame != frame_ ? orders_.erase(it) : std::next(it);
    }
    // Returned only now because the walk had to fill the tables for the next call's comparison.
    if (all) return area.empty() ? std::vector<PixelRect>{} : std::vector<PixelRect>{area};

    // Overlapping rectangles become one, until none overlap.
    std::vector<PixelRect> merged;
    for (PixelRect r : damage_) {
        r = intersect(r, area);
        if (r.empty()) continue;
        // A union can reach rectangles that r itself missed, so the search restarts after each
        // merge. Let r be x 0-10, y 5-15, with A at x 8-20, y 0-10 and B at x 12-18, y 12-20
        // already kept: r meets A but not B, yet their union, x 0-20, y 0-15, meets B.
        for (bool grew = true; grew;) {
            grew = false;
            for (std::size_t i = 0; i < merged.size(); ++i) {
                if (!intersect(merged[i], r).empty()) {
                    r = unite(r, merged[i]);
                    merged.erase(merged.begin() + static_cast<std::ptrdiff_t>(i));
                    grew = true;
                    break;
                }
            }
        }
        merged.push_back(r);
    }
    return merged;
}

void ChangeTracker::add(PixelRect box) {
    if (!box.empty()) damage_.push_back(box);
}

void ChangeTracker::drawn(Key key, std::uint64_t serial, PixelRect box, std::uint64_t look, bool forced) {
    Seen& s = seen_[key];
    if (s.frame == frame_) {
        // Drawn twice in one frame (one object in two places): both places count as changed.
        add(s.box);
        add(box);
        // Keeps both places, so that both are uncovered if the object goes away.
        s.box = unite(s.box, box);
        return;
    }
    // Another object made where a gone one was (same address) leaves that one's place too.
    if (s.serial != serial || forced || s.look != look || !(s.box == box)) {
        // Both places are needed: the old one may now show what lies behind, and the new one shows
        // the object.
        add(s.box);
        add(box);
    }
    s = {serial, look, box, frame_};
}

// Sets first and last to the half-open range of children whose stacking may have changed; equal
// values mean none. From 1 2 3 4 to 1 3 2 4 the range is 1 to 3, the two swapped ones. Removing 2
// from 1 2 3 gives an empty range, as the sweep of seen_ uncovers its place.
void ChangeTracker::reordered(const DisplayObject& container, const std::shared_ptr<DisplayObject>* children,
                              std::size_t count, std::size_t& first, std::size_t& last) {
    Order& order = orders_[&container];
    first = last = 0;
    auto& old = order.children;
    // A fresh entry has frame 0, and a differing serial means another container now sits at this
    // address; neither has an earlier order to compare with.
    const bool known = order.frame != 0 && order.serial == container.serial();
    order.serial = container.serial();
    order.frame = frame_;
    std::size_t prefix = 0;
    while (prefix < old.size() && prefix < count && old[prefix] == children[prefix]->serial()) ++prefix;
    if (prefix == count && prefix == old.size()) return;
    if (known) {
        // Children before the first difference and after the last one keep their order with
        // respect to every other child; those in between may not.
        std::size_t suffix = 0;
        // Limiting the suffix to what the prefix left keeps the two from overlapping and the
        // unsigned indices from wrapping.
        while (suffix < old.size() - prefix && suffix < count - prefix &&
               old[old.size() - 1 - suffix] == children[count - 1 - suffix]->serial())
            ++suffix;
        first = prefix;
        last = count - suffix;
    }
    old.resize(count);
    // Serials are stored instead of pointers, since a new child may get a gone one's address.
    for (std::size_t i = 0; i < count; ++i) old[i] = children[i]->serial();
}

void ChangeTracker::visit(const DisplayObject& o, const Context& parent) {
    // The root of a mask shapes its target even when invisible; objects inside it still need to be
    // visible.
    const bool maskRoot = parent.asMask && masking_.count(&o);
    if (!maskRoot && !o.visible()) return;
    // Outside a mask walk a mask draws nothing; visitMask() reaches it through the object it
    // masks.
    if (!parent.asMask && o.isMask()) return;
    if (!parent.asMask && o.alpha() <= 0) return;
    const Matrix m = o.matrix();
    // Such a matrix flattens the object to a line or a point, so nothing of it or its children
    // shows.
    if (!m.invertible()) return;

    Context c = parent;
    c.toPixels = parent.toPixels * m;
    // Passed down to all descendants, so changing a parent's alpha or colour changes the look of
    // each drawing below it. Inside a mask neither matters.
    if (!parent.asMask) c.look = mix(mix(c.look, o.alpha()), o.colorTransform());
    if (o.clipRect()) {
        const Rectangle& r = *o.clipRect();
        // Hashed as well as applied, because a clip can change what shows while the clipped pixel
        // box stays the same, for instance when rotated.
        c.look = mix(mix(mix(mix(mix(c.look, c.toPixels), r.x), r.y), r.width), r.height);
        c.clip = intersect(c.clip, pixelsOf(c.toPixels, r, 1));
    }
    const DisplayObject* mask = parent.asMask ? nullptr : o.mask().get();
    if (mask && masking_.count(mask)) mask = nullptr;
    // Exchanging the mask changes the look of everything under the masked object.
    if (mask) c.look = mix(c.look, mask->serial() + 1);

    const std::uint64_t kind = c.asMask ? 2 : 1;
    // Drawn inside a group (alpha or a mask), as the renderer groups them.
    const bool group = mask || (!c.asMask && o.alpha() < 1);
    // Records how many drawings came before the group, which is where it starts.
    if (group) groups_.push_back(leafCount());
    auto leaf = [&](const Rectangle& bounds, std::uint64_t content) {
        PixelRect box = intersect(pixelsOf(c.toPixels, bounds, kPad), c.clip);
        // The full matrix takes part, so a move within one pixel that leaves the box as it was
        // still counts.
        const std::uint64_t look = mix(mix(mix(c.look, c.toPixels), content), kind);
        // Pairing the object with what it masks gives one mask used by two objects two separate
        // entries.
        drawn({&o, c.maskOf}, o.serial(), box, look, c.forced);
        // Every open group starts here, or this drawing can't be drawn apart from those before.
        splits_.push_back(groups_.empty() || groups_.front() == leafCount());
        // Forced needs no place in the chain, because a change of order already changes the
        // chained values.
        std::uint64_t h = mix(prefix_.back(), std::uint64_t{reinterpret_cast<std::uintptr_t>(&o)});
        h = mix(mix(h, std::uint64_t{reinterpret_cast<std::uintptr_t>(c.maskOf)}), std::uint64_t{o.serial()});
        for (int v : {box.x, box.y, box.width, box.height}) h = mix(h, static_cast<std::uint64_t>(v));
        prefix_.push_back(mix(h, look));
    };
    auto children = [&](const std::shared_ptr<DisplayObject>* list, std::size_t count) {
        std::size_t first = 0, last = 0;
        reordered(o, list, count, first, last);
        for (std::size_t i = 0; i < count; ++i) {
            Context cc = c;
            // A restacked child can keep its look and box while what covers it changes, so it is
            // forced, together with everything below it.
            cc.forced = c.forced || (i >= first && i < last);
            visit(*list[i], cc);
        }
    };

    if (auto* shape = dynamic_cast<const Shape*>(&o)) {
        leaf(shape->graphics().bounds(), shape->graphics().version());
    } else if (auto* field = dynamic_cast<const TextField*>(&o)) {
        leaf(field->contentBounds(), textLook(*field));
    } else if (auto* button = dynamic_cast<const SimpleButton*>(&o)) {
        auto state = button->currentStateObject();
        // A button without a state object passes a count of 0, since visit() needs a real object.
        // A new state shows up as a changed child list.
        children(&state, state ? 1 : 0);
    } else {
        // A sprite is usually a container too: its own graphics come first, under its children, so
        // this is no either-or.
        if (auto* sprite = dynamic_cast<const Sprite*>(&o)) leaf(sprite->graphics().bounds(), sprite->graphics().version());
        if (auto* container = dynamic_cast<const DisplayObjectContainer*>(&o))
            children(container->children().data(), container->children().size());
    }
    // The mask's drawings belong to the still open group, so they come before it is closed.
    if (mask) visitMask(*mask, o, c);
    if (group) groups_.pop_back();
}

void ChangeTracker::visitMask(const DisplayObject& mask, const DisplayObject& masked, const Context& context) {
    // Lets visit() recognise the mask's root, which is drawn regardless of its visible flag.
    masking_.insert(&mask);
    // A mask outside the tree is placed as if it were a sibling of the object it masks.
    const DisplayObject* placedIn = mask.parent() ? mask.parent() : masked.parent();
    Matrix parentToWorld = placedIn ? placedIn->concatenatedMatrix() : Matrix{};
    // Starts afresh because a mask takes its position from its own parents, not from the masked
    // object. It inherits the clip and forced, as it affects the same pixels.
    Context c;
    c.toPixels = worldToPixels_ * parentToWorld;
    c.clip = context.clip;
    c.forced = context.forced;
    c.asMask = true;
    c.maskOf = &masked;
    if (c.toPixels.invertible()) visit(mask, c);
    masking_.erase(&mask);
}

}  // namespace tq
