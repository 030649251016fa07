/*
 * Keeps the ordered child list and each child's parent link in step, and announces the changes as
 * events. Additions go through addChildAt, which refuses cycles, detaches the child from an old
 * parent and hands over to attach; removals end in removeChildAt. Listeners run in the middle of
 * both paths and may change the tree, so the code checks its state again after sending.
 */
#include "platform/display/DisplayObjectContainer.h"

#include <algorithm>
#include <stdexcept>

#include "platform/display/MovieClip.h"
#include "platform/display/Stage.h"

namespace tq {

namespace {

void sendToSubtree(DisplayObject& object, const char* type) {
    // Keeps the object alive past its own dispatch, since a listener may drop the last reference
    // to it.
    auto hold = object.weak_from_this().lock();
    object.dispatchEvent(type, false);
    if (auto* c = dynamic_cast<DisplayObjectContainer*>(&object)) {
        auto children = c->children();  // listeners may change the tree
        for (auto& child : children) sendToSubtree(*child, type);
    }
}

}  // namespace

DisplayObjectContainer::DisplayObjectContainer() = default;

DisplayObjectContainer::~DisplayObjectContainer() {
    // Children may be held elsewhere and outlive this container, and parent_ is a raw pointer.
    for (auto& child : children_) child->parent_ = nullptr;
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::addChild(std::shared_ptr<DisplayObject> child) {
    int end = numChildren();
    // The child leaves its slot first, so the last index is one lower: with A, B, C, adding A
    // again uses 2 and gives B, C, A.
    if (child && child->parent_ == this) --end;
    return addChildAt(std::move(child), end);
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::addChildAt(std::shared_ptr<DisplayObject> child, int index) {
    if (!child) throw std::invalid_argument("addChild: no object");
    if (auto* c = dynamic_cast<DisplayObjectContainer*>(child.get()); c && c->contains(this)) {
        throw std::invalid_argument("addChild: an object cannot be added into itself");
    }
    // A move within the same parent only reorders and sends no events.
    if (child->parent_ == this) {
        setChildIndex(child.get(), index);
        return child;
    }
    if (child->parent_) child->parent_->removeChild(child.get());
    attach(child, index);
    return child;
}

void DisplayObjectContainer::attach(std::shared_ptr<DisplayObject> child, int index) {
    index = std::clamp(index, 0, numChildren());
    children_.insert(children_.begin() + index, child);
    child->parent_ = this;
    markChanged();
    child->dispatchEvent(Event::ADDED, true);
    // An "added" listener may have taken the child away again, so the parent is checked first.
    if (child->parent_ == this && stage()) sendToSubtree(*child, Event::ADDED_TO_STAGE);
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::removeChild(const DisplayObject* child) {
    int index = getChildIndex(child);
    if (index < 0) return nullptr;
    return removeChildAt(index);
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::removeChildAt(int index) {
    if (index < 0 || index >= numChildren()) return nullptr;
    std::shared_ptr<DisplayObject> child = children_[index];
    // Sent while the child is still attached, so the event can bubble through this container.
    child->dispatchEvent(Event::REMOVED, true);
    Stage* onStage = stage();
    if (onStage) sendToSubtree(*child, Event::REMOVED_FROM_STAGE);
    // Listeners may have moved it already.
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it != children_.end()) {
        children_.erase(it);
        child->parent_ = nullptr;
        markChanged();
        if (onStage) onStage->letGoOf(*child);
    }
    return child;
}

void DisplayObjectContainer::removeChildren() {
    while (!children_.empty()) removeChildAt(numChildren() - 1);
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::getChildAt(int index) const {
    if (index < 0 || index >= numChildren()) return nullptr;
    return children_[index];
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::getChildByName(std::string_view name) const {
    for (auto& child : children_) {
        if (child->name() == name) return child;
    }
    return nullptr;
}

int DisplayObjectContainer::getChildIndex(const DisplayObject* child) const {
    for (int i = 0; i < numChildren(); ++i) {
        if (children_[i].get() == child) return i;
    }
    return -1;
}

void DisplayObjectContainer::setChildIndex(const DisplayObject* child, int index) {
    int from = getChildIndex(child);
    if (from < 0) return;
    index = std::clamp(index, 0, numChildren() - 1);
    if (from == index) return;
    auto keep = children_[from];
    children_.erase(children_.begin() + from);
    // The index counts in the list without the child: moving A to 2 in A, B, C, D gives B, C, A,
    // D.
    children_.insert(children_.begin() + index, keep);
    markChanged();
}

bool DisplayObjectContainer::contains(const DisplayObject* object) const {
    // Walks up from the object, so the cost is its depth; null gives false.
    for (const DisplayObject* o = object; o; o = o->parent()) {
        if (o == this) return true;
    }
    return false;
}

void DisplayObjectContainer::stopAllMovieClips() {
    if (auto* clip = dynamic_cast<MovieClip*>(this)) clip->stop();
    auto children = children_;
    for (auto& child : children) {
        if (auto* c = dynamic_cast<DisplayObjectContainer*>(child.get())) c->stopAllMovieClips();
    }
}

Rectangle DisplayObjectContainer::contentBounds() const {
    Rectangle r;
    for (auto& child : children_) {
        // Each child's box is mapped to this container's units before joining; nested containers
        // recurse through contentBounds.
        r = r.united(child->matrix().apply(child->contentBounds()));
    }
    return r;
}

}  // namespace tq
