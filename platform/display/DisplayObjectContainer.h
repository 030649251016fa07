#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "platform/display/DisplayObject.h"

namespace tq {

// A display object that holds others, drawn back (index 0) to front. Adding a child that has
// a parent moves it. "added" (bubbling) goes to a child when it is added, "removed" (bubbling)
// before it is removed; "addedToStage" and "removedFromStage" go to the child and everything
// in it when it joins or leaves the stage.
class DisplayObjectContainer : public DisplayObject {
public:
    DisplayObjectContainer();
    ~DisplayObjectContainer() override;

    // Adding an object to itself or into its own subtree throws std::invalid_argument.
    std::shared_ptr<DisplayObject> addChild(std::shared_ptr<DisplayObject> child);
    // index is clamped to 0..numChildren().
    std::shared_ptr<DisplayObject> addChildAt(std::shared_ptr<DisplayObject> child, int index);
    // Removing an object that is not a child does nothing and gives null.
    std::shared_ptr<DisplayObject> removeChild(const DisplayObject* child);
    std::shared_ptr<DisplayObject> removeChildAt(int index);
    void removeChildren();

    int numChildren() const { return static_cast<int>(children_.size()); }
    // Null for an index out of range.
    std::shared_ptr<DisplayObject> getChildAt(int index) const;
    // The first child (back to front) with that instance name, or null.
    std::shared_ptr<DisplayObject> getChildByName(std::string_view name) const;
    template <class T>
    std::shared_ptr<T> getChild(std::string_view name) const {
        return std::dynamic_pointer_cast<T>(getChildByName(name));
    }
    // -1 when it is not a child.
    int getChildIndex(const DisplayObject* child) const;
    void setChildIndex(const DisplayObject* child, int index);
    // Whether the object is this container or lies anywhere within it.
    bool contains(const DisplayObject* object) const;
    const std::vector<std::shared_ptr<DisplayObject>>& children() const { return children_; }

    // Whether the children take pointer input; when off, a hit on any child counts as a hit
    // on this container.
    bool mouseChildren() const { return mouseChildren_; }
    void setMouseChildren(bool v) { mouseChildren_ = v; }

    // Stops every timeline clip within this container, this one included when it is a clip.
    void stopAllMovieClips();

    Rectangle contentBounds() const override;

private:
    void attach(std::shared_ptr<DisplayObject> child, int index);

    std::vector<std::shared_ptr<DisplayObject>> children_;
    bool mouseChildren_ = true;
};

}  // namespace tq
