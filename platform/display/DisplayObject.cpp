/*
 * Keeps the placement, look and parent links of one display object and answers geometry questions
 * about it. Setters store a value and raise a global change count, and most also mark the object
 * as moved by code, after which timeline placements no longer touch it. Geometry is worked out on
 * demand: the object's own matrix is composed from its fields, then multiplied up the parent chain
 * to reach global space. A registry shared by the objects hands out serials and lists those
 * listening for ENTER_FRAME.
 */
#include "platform/display/DisplayObject.h"

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/DisplayRegistry.h"
#include "platform/display/Stage.h"
#include "platform/display/Timeline.h"

namespace tq {

namespace {
std::uint64_t g_changes = 1;
std::uint64_t g_selfMoves = 0;
}

DisplayRegistry& DisplayRegistry::get() {
    // Never destroyed: display objects held by other statics may outlive any ordering.
    static auto* r = new DisplayRegistry;
    return *r;
}

std::uint64_t DisplayObject::changeCount() { return g_changes; }
void DisplayObject::markChanged() { ++g_changes; }

DisplayObject::DisplayObject()
    : module_(ModuleScope::current()), serial_(DisplayRegistry::get().nextSerial++) {}

// The mask counts its users and the registry holds a plain pointer to this object, so both are
// told before it goes.
DisplayObject::~DisplayObject() {
    if (mask_) --mask_->maskOf_;
    DisplayRegistry::get().enterFrame.erase(serial_);
    markChanged();
}

void DisplayObject::setX(double v) {
    movedByCode_ = true;
    if (x_ != v) x_ = v, markChanged();
}
void DisplayObject::setY(double v) {
    movedByCode_ = true;
    if (y_ != v) y_ = v, markChanged();
}
void DisplayObject::setScaleX(double v) {
    movedByCode_ = true;
    if (scaleX_ != v) scaleX_ = v, markChanged();
}
void DisplayObject::setScaleY(double v) {
    movedByCode_ = true;
    if (scaleY_ != v) scaleY_ = v, markChanged();
}
// Wrapping comes before the comparison, so 270 becomes -90 and is no change on an object already
// at -90.
void DisplayObject::setRotation(double degrees) {
    movedByCode_ = true;
    // Kept within -180..180, as editors show it.
    while (degrees > 180) degrees -= 360;
    while (degrees < -180) degrees += 360;
    if (rotation_ != degrees) rotation_ = degrees, markChanged();
}
void DisplayObject::setAlpha(double v) {
    movedByCode_ = true;
    if (alpha_ != v) alpha_ = v, markChanged();
}
// Leaves movedByCode_ alone, so an object hidden by code still follows its timeline; later
// placements do not write visible_.
void DisplayObject::setVisible(bool v) {
    if (visible_ != v) visible_ = v, markChanged();
}

void DisplayObject::setTabEnabled(bool v) {
    if (tabEnabled_ != v) tabEnabled_ = v, markChanged();  // the ring may come or go
}

void DisplayObject::setColorTransform(const ColorTransform& ct) {
    movedByCode_ = true;
    colorTransform_ = ct;
    markChanged();
}

void DisplayObject::setMask(std::shared_ptr<DisplayObject> mask) {
    // The old mask is released before mask_ is overwritten, as that may drop its last reference.
    // Setting the same mask again nets to zero.
    if (mask_) --mask_->maskOf_;
    mask_ = std::move(mask);
    if (mask_) ++mask_->maskOf_;
    markChanged();
}

void DisplayObject::setClipRect(std::optional<Rectangle> r) {
    clipRect_ = r;
    markChanged();
}

double DisplayObject::width() const { return matrix().apply(contentBounds()).width; }
double DisplayObject::height() const { return matrix().apply(contentBounds()).height; }

void DisplayObject::setWidth(double w) {
    Rectangle b = contentBounds();
    if (b.width <= 0) return;
    double current = width();
    if (current <= 0) {
        setScaleX(w / b.width);
    } else {
        // Scales by ratio, which keeps the sign of a flipped scale: unrotated content 50 wide at
        // scale 2 measures 100, so asking for 200 gives scale 4. At a measured width of 0 there is
        // no ratio, so the branch above starts from the content width.
        setScaleX(scaleX_ * w / current);
    }
}

void DisplayObject::setHeight(double h) {
    Rectangle b = contentBounds();
    if (b.height <= 0) return;
    double current = height();
    if (current <= 0) {
        setScaleY(h / b.height);
    } else {
        setScaleY(scaleY_ * h / current);
    }
}

Stage* DisplayObject::stage() const {
    const DisplayObject* o = this;
    while (o->parent_) o = o->parent_;
    // Null when the topmost ancestor is not a Stage, as for an object not yet attached to one.
    return dynamic_cast<Stage*>(const_cast<DisplayObject*>(o));
}

DisplayObject* DisplayObject::root() {
    DisplayObject* o = this;
    while (o->parent_) o = o->parent_;
    return o;
}

Matrix DisplayObject::matrix() const { return Matrix::compose(x_, y_, scaleX_, scaleY_, rotation_); }

Matrix DisplayObject::concatenatedMatrix() const {
    Matrix m = matrix();
    // Each parent multiplies on the left, so a point passes through the innermost matrix first.
    // With a child at x 10 in a parent at x 100 and scale 2, local 0 becomes 10, then 120.
    for (const DisplayObject* p = parent_; p; p = p->parent_) m = p->matrix() * m;
    return m;
}

Point DisplayObject::localToGlobal(Point p) const { return concatenatedMatrix().apply(p); }
Point DisplayObject::globalToLocal(Point p) const { return concatenatedMatrix().inverted().apply(p); }

Rectangle DisplayObject::getBounds(const DisplayObject* targetSpace) const {
    Rectangle local = contentBounds();
    if (targetSpace == this) return local;
    Matrix toGlobal = concatenatedMatrix();
    if (!targetSpace) return local;
    Matrix m = targetSpace->concatenatedMatrix().inverted() * toGlobal;
    return m.apply(local);
}

// Takes x and y in global space. Without shapeFlag only the transformed content bounds count; with
// it, the point is tested against the content, then against visible children, which get the same
// global point and invert their own matrices.
bool DisplayObject::hitTestPoint(double x, double y, bool shapeFlag) const {
    Matrix toGlobal = concatenatedMatrix();
    if (!shapeFlag) return toGlobal.apply(contentBounds()).contains(x, y);
    // Scaled to nothing, it and everything in it cover no point.
    if (!toGlobal.invertible()) return false;
    Point local = toGlobal.inverted().apply(Point{x, y});
    if (hitContent(local)) return true;
    if (auto* c = dynamic_cast<const DisplayObjectContainer*>(this)) {
        for (auto& child : c->children()) {
            if (child->visible() && child->hitTestPoint(x, y, true)) return true;
        }
    }
    return false;
}

// Nearest parent first, topmost last, without the object itself.
std::vector<EventDispatcher*> DisplayObject::bubbleChain() {
    std::vector<EventDispatcher*> chain;
    for (DisplayObject* p = parent_; p; p = p->parent_) chain.push_back(p);
    return chain;
}

void DisplayObject::listenerAdded(const std::string& type) {
    if (type == Event::ENTER_FRAME) DisplayRegistry::get().enterFrame.emplace(serial_, this);
}

std::shared_ptr<const void> DisplayObject::keepAlive() { return weak_from_this().lock(); }

// Takes the value movedByCode_ had earlier and puts it back, so moves made since then do not cut
// the object off from its timeline. A flag that went from false to true adds one to the self-move
// count, however many setters ran.
void DisplayObject::keepTimelineControl(bool movedBefore) {
    if (movedByCode_ && !movedBefore) ++g_selfMoves;
    movedByCode_ = movedBefore;
}

std::uint64_t DisplayObject::selfMoves() { return g_selfMoves; }

// Name and visibility come from the first placement only. Fields are written directly because the
// setters would set movedByCode_, and the next placement would then be ignored.
void DisplayObject::applyPlacement(const Placement& p, bool initial) {
    if (initial) {
        name_ = p.name;
        visible_ = p.visible;
    } else if (movedByCode_) {
        return;
    }
    x_ = p.x;
    y_ = p.y;
    scaleX_ = p.scaleX;
    scaleY_ = p.scaleY;
    rotation_ = p.rotation;
    while (rotation_ > 180) rotation_ -= 360;
    while (rotation_ < -180) rotation_ += 360;
    alpha_ = p.alpha;
    colorTransform_ = p.color ? *p.color : ColorTransform{};
    markChanged();
}

}  // namespace tq
