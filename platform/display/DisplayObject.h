#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/display/ColorTransform.h"
#include "platform/display/EventDispatcher.h"
#include "platform/display/Matrix.h"
#include "platform/display/Point.h"
#include "platform/display/Rectangle.h"
#include "platform/module/ModuleScope.h"

namespace tq {

class DisplayObjectContainer;
class Stage;
struct Placement;

// A node of the display tree. Display objects are shared (std::make_shared); a parent holds
// its children, a child refers to its parent weakly. Positions are in the parent's units;
// rotation is in degrees, clockwise on screen. Transforms apply scale, then rotation, then
// the move to (x, y).
class DisplayObject : public EventDispatcher, public std::enable_shared_from_this<DisplayObject> {
public:
    DisplayObject();
    ~DisplayObject() override;

    // The instance name by which code finds the object in its parent.
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    double x() const { return x_; }
    void setX(double v);
    double y() const { return y_; }
    void setY(double v);
    double scaleX() const { return scaleX_; }
    void setScaleX(double v);
    double scaleY() const { return scaleY_; }
    void setScaleY(double v);
    double rotation() const { return rotation_; }
    void setRotation(double degrees);
    double alpha() const { return alpha_; }
    void setAlpha(double v);
    bool visible() const { return visible_; }
    void setVisible(bool v);

    // Width and height of the bounds in the parent's units. Setting one scales the object so
    // that its bounds take that size (an object with no content keeps its scale).
    virtual double width() const;
    virtual void setWidth(double w);
    virtual double height() const;
    virtual void setHeight(double h);

    const ColorTransform& colorTransform() const { return colorTransform_; }
    void setColorTransform(const ColorTransform& ct);

    // A shape (or any object) that clips this one: only what lies inside the mask's drawn
    // content shows and takes pointer input. The mask itself is neither drawn nor hit. A mask
    // outside the display tree is placed in this object's parent's units.
    const std::shared_ptr<DisplayObject>& mask() const { return mask_; }
    void setMask(std::shared_ptr<DisplayObject> mask);
    // Whether this object serves as another's mask.
    bool isMask() const { return maskOf_ > 0; }
    // A rectangle in this object's own units outside of which nothing of it shows or takes
    // pointer input.
    const std::optional<Rectangle>& clipRect() const { return clipRect_; }
    void setClipRect(std::optional<Rectangle> r);

    // Whether the object itself takes pointer input (its children are governed by their own
    // flags and their container's mouseChildren).
    bool mouseEnabled() const { return mouseEnabled_; }
    void setMouseEnabled(bool v) { mouseEnabled_ = v; }
    // Whether a second click soon after the first on the same object, this one or one inside
    // it, is sent as "doubleClick" (in place of that second "click").
    bool doubleClickEnabled() const { return doubleClickEnabled_; }
    void setDoubleClickEnabled(bool v) { doubleClickEnabled_ = v; }
    // Whether Tab stops at this object and a ring marks it while it has the focus; Enter then
    // presses it when it is a button. Input text fields are stops whether or not they are set.
    bool tabEnabled() const { return tabEnabled_; }
    void setTabEnabled(bool v);

    DisplayObjectContainer* parent() const { return parent_; }
    // The stage this object is on, or null.
    Stage* stage() const;
    // The topmost ancestor (this object when it has no parent).
    DisplayObject* root();

    // This object's own transform, in its parent's units.
    Matrix matrix() const;
    // Own units to the units of the topmost ancestor (the stage, when on it).
    Matrix concatenatedMatrix() const;
    Point localToGlobal(Point p) const;
    Point globalToLocal(Point p) const;

    // The bounds of what the object draws (children included), in targetSpace's units
    // (own units for null).
    Rectangle getBounds(const DisplayObject* targetSpace) const;
    // The bounds in own units.
    virtual Rectangle contentBounds() const { return {}; }

    // Whether a point on the stage (in the topmost ancestor's units) lies within the
    // object's bounds, or, with shapeFlag, on what it actually draws.
    bool hitTestPoint(double x, double y, bool shapeFlag = false) const;
    // Whether a point in own units lies on what the object draws itself (children excluded).
    virtual bool hitContent(Point local) const { (void)local; return false; }
    // Shapes only draw; pointer input on them goes to the nearest container that takes it.
    virtual bool isInteractive() const { return true; }

    // The module running when the object was made.
    ModuleId module() const { return module_; }
    // The order in which objects were made; earlier objects have smaller numbers.
    std::uint64_t serial() const { return serial_; }

    template <class T>
    std::shared_ptr<T> self() { return std::dynamic_pointer_cast<T>(shared_from_this()); }

    // Grows whenever anything that changes the picture changes (a property, a drawing, the
    // tree, a frame, a text), so the application knows when to draw again.
    static std::uint64_t changeCount();
    static void markChanged();

protected:
    // For an object that moves itself (an auto-sized text field): undoes the mark a setter
    // leaves, so the timeline keeps control when it had it.
    void keepTimelineControl(bool movedBefore);
    bool movedByCode() const { return movedByCode_; }
    std::vector<EventDispatcher*> bubbleChain() override;
    void listenerAdded(const std::string& type) override;
    std::shared_ptr<const void> keepAlive() override;

private:
    friend class DisplayObjectContainer;
    friend class Sprite;
    // Applies a timeline placement; unlike the setters, it does not take the object out of
    // the timeline's control. Later keyframes of the same span leave alone an object whose
    // transform code has set, and its name and visibility.
    void applyPlacement(const Placement& p, bool initial);
    // Grows whenever an object moved itself yet stays under its timeline: until then, showing
    // a keyframe again leaves every object where that keyframe put it.
    static std::uint64_t selfMoves();

    std::string name_;
    double x_ = 0, y_ = 0, scaleX_ = 1, scaleY_ = 1, rotation_ = 0, alpha_ = 1;
    bool visible_ = true;
    bool mouseEnabled_ = true;
    bool doubleClickEnabled_ = false;
    bool tabEnabled_ = false;
    bool movedByCode_ = false;
    int maskOf_ = 0;
    ColorTransform colorTransform_;
    std::shared_ptr<DisplayObject> mask_;
    std::optional<Rectangle> clipRect_;
    DisplayObjectContainer* parent_ = nullptr;
    ModuleId module_;
    std::uint64_t serial_;
};

}  // namespace tq
