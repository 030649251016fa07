/*
 * Checks the display tree: parent and child links with their events, point conversion, hit tests,
 * bounds, stopping clips and the change counter. Objects are held by shared pointers, while a
 * child refers to its parent by a plain pointer that adding, removing and destroying must keep
 * right. Transforms of parents add up on the way to the stage, which the point and hit tests
 * follow through nested objects.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "DisplayFixture.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"

namespace tq {
namespace {

using TreeTest = DisplayFixture;

// The offset is part of the drawing, not of the shape's own x and y, which stay 0, so it shows up
// in the bounds of whatever holds the shape.
std::shared_ptr<Shape> box(double x, double y, double w, double h) {
    auto s = std::make_shared<Shape>();
    s->graphics().beginFill(0xFF0000);
    s->graphics().drawRect(x, y, w, h);
    s->graphics().endFill();
    return s;
}

TEST_F(TreeTest, AddAndRemoveSendTreeAndStageEventsInOrder) {
    auto parent = std::make_shared<Sprite>();
    auto child = std::make_shared<Sprite>();
    parent->addChild(child);  // not on the stage yet: no stage events
    for (const char* type : {Event::ADDED, Event::ADDED_TO_STAGE, Event::REMOVED, Event::REMOVED_FROM_STAGE}) {
        std::string t = type;
        parent->addEventListener(type, [this, t](Event& e) {
            // The suffix marks an event that began at a child and only passes through the parent,
            // so the log tells it from the parent's own.
            log.push_back("parent:" + t + (e.target() == e.currentTarget() ? "" : "(bubbled)"));
        });
        child->addEventListener(type, [this, t](Event&) { log.push_back("child:" + t); });
    }
    stage->addChild(parent);
    // The child gets no "added", since its own parent did not change; it only learns of the stage,
    // and after its parent does.
    EXPECT_EQ(log, (std::vector<std::string>{"parent:added", "parent:addedToStage", "child:addedToStage"}));
    EXPECT_EQ(child->stage(), stage.get());
    log.clear();
    parent->removeChild(child.get());
    // "removed" still bubbles to the old parent, so that parent must be on the event's path when
    // it is sent. "removedFromStage" reaches the child alone.
    EXPECT_EQ(log, (std::vector<std::string>{"child:removed", "parent:removed(bubbled)", "child:removedFromStage"}));
    EXPECT_EQ(child->stage(), nullptr);
    EXPECT_EQ(child->parent(), nullptr);
}

TEST_F(TreeTest, ChildrenByNameIndexAndOrder) {
    auto root = std::make_shared<Sprite>();
    auto a = std::make_shared<Sprite>(), b = std::make_shared<Sprite>(), c = std::make_shared<Sprite>();
    a->setName("a"), b->setName("b"), c->setName("c");
    root->addChild(a);
    root->addChild(b);
    root->addChildAt(c, 0);  // at the back
    EXPECT_EQ(root->getChildAt(0), c);
    EXPECT_EQ(root->getChildByName("b"), b);
    EXPECT_EQ(root->getChildByName("none"), nullptr);
    EXPECT_EQ(root->getChildAt(7), nullptr);
    // With c put in at 0 the order is c, a, b, so a has moved from 0 to 1.
    EXPECT_EQ(root->getChildIndex(a.get()), 1);
    root->addChild(c);  // re-adding moves it to the front
    EXPECT_EQ(root->getChildIndex(c.get()), 2);
    EXPECT_EQ(root->numChildren(), 3);
    auto other = std::make_shared<Sprite>();
    other->addChild(a);  // adding elsewhere takes it out of root
    EXPECT_EQ(root->numChildren(), 2);
    EXPECT_EQ(a->parent(), other.get());
    // Taking out a child that now belongs to another parent gives null and leaves that parent's
    // list alone; a bad index gives null as well.
    EXPECT_EQ(root->removeChild(a.get()), nullptr);
    EXPECT_EQ(root->removeChildAt(-1), nullptr);
    // a already lies in other, so this would close a loop in the tree; adding an object to itself
    // is the shortest such loop.
    EXPECT_THROW(a->addChild(other), std::invalid_argument);
    EXPECT_THROW(other->addChild(other), std::invalid_argument);
}

TEST_F(TreeTest, RemovedChildLivesWhileHeldAndForgetsItsParent) {
    auto child = std::make_shared<Sprite>();
    {
        auto parent = std::make_shared<Sprite>();
        parent->addChild(child);
    }
    // The parent is destroyed at the end of the block while the child lives on, so its destruction
    // must clear the child's plain pointer or this would read a dangling one.
    EXPECT_EQ(child->parent(), nullptr);
}

struct PointCase {
    const char* what;
    // These go to the inner sprite. The outer one always sits at 5, 5, which is the + 5 in each
    // global point.
    double x, y, scaleX, scaleY, rotation;
    Point local;
    Point global;
};

TEST_F(TreeTest, LocalAndGlobalPointsThroughNestedTransforms) {
    // Scale applies first, then rotation, then the move. In the last case 10, 5 doubles to 20, 10,
    // turns by 180 to -20, -10, moves to 80, 90 and gains the outer 5 to give 85, 95.
    const PointCase cases[] = {
        {"moved", 100, 50, 1, 1, 0, {10, 10}, {110 + 5, 60 + 5}},
        {"scaled", 0, 0, 2, 3, 0, {10, 10}, {20 + 5, 30 + 5}},
        {"rotated a quarter", 0, 0, 1, 1, 90, {10, 0}, {0 + 5, 10 + 5}},
        {"scaled, rotated and moved", 100, 100, 2, 2, 180, {10, 5}, {80 + 5, 90 + 5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto outer = std::make_shared<Sprite>();
        outer->setX(5), outer->setY(5);
        auto inner = std::make_shared<Sprite>();
        inner->setX(c.x), inner->setY(c.y), inner->setScaleX(c.scaleX), inner->setScaleY(c.scaleY);
        inner->setRotation(c.rotation);
        outer->addChild(inner);
        stage->addChild(outer);
        Point g = inner->localToGlobal(c.local);
        EXPECT_NEAR(g.x, c.global.x, 1e-9);
        EXPECT_NEAR(g.y, c.global.y, 1e-9);
        Point back = inner->globalToLocal(g);
        EXPECT_NEAR(back.x, c.local.x, 1e-9);
        EXPECT_NEAR(back.y, c.local.y, 1e-9);
    }
}

TEST_F(TreeTest, HitTestPointFollowsTransformsAndShapes) {
    auto holder = std::make_shared<Sprite>();
    holder->setX(100), holder->setY(100), holder->setRotation(45);
    auto circle = std::make_shared<Shape>();
    circle->graphics().beginFill(0);
    circle->graphics().drawCircle(0, 0, 10);
    holder->addChild(circle);
    auto bar = box(0, -2, 40, 4);  // along the rotated x axis
    holder->addChild(bar);
    stage->addChild(holder);
    // A point 20 along the bar lies, after the turn by 45 degrees, about 14.14 to the right of the
    // holder's origin and as far below it.
    const double d = 20 / std::sqrt(2.0);
    struct {
        double x, y;
        // The last point is 8 right and 8 up from the centre: inside the circle's box of 10 each
        // way, but about 11.3 away and so outside the circle itself.
        bool bounds, shape;
    } cases[] = {
        {100, 100, true, true},                // centre
        {100 + d, 100 + d, true, true},        // on the rotated bar
        {125, 80, false, false},               // off to the side, outside the bounds too
        {108, 92, true, false},                // in the bounding box, but on nothing drawn
    };
    for (auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        EXPECT_EQ(holder->hitTestPoint(c.x, c.y, false), c.bounds);
        EXPECT_EQ(holder->hitTestPoint(c.x, c.y, true), c.shape);
    }
}

TEST_F(TreeTest, BoundsAndSizeComeFromContentAndSettingThemScales) {
    auto s = std::make_shared<Sprite>();
    s->addChild(box(10, 20, 100, 50));
    auto lined = std::make_shared<Shape>();
    lined->graphics().lineStyle(4, 0);
    lined->graphics().moveTo(0, 0);
    lined->graphics().lineTo(0, 10);
    s->addChild(lined);
    Rectangle b = s->getBounds(s.get());
    EXPECT_DOUBLE_EQ(b.x, -2);  // half the line's thickness
    EXPECT_DOUBLE_EQ(b.y, -2);
    EXPECT_DOUBLE_EQ(b.right(), 110);
    EXPECT_DOUBLE_EQ(b.bottom(), 70);
    // The content is 112 wide, from -2 to 110, so 224 needs a scale of 2. The height runs from -2
    // to 70, and 36 is half of those 72.
    s->setWidth(224);
    EXPECT_DOUBLE_EQ(s->scaleX(), 2);
    EXPECT_DOUBLE_EQ(s->width(), 224);
    s->setHeight(36);
    EXPECT_DOUBLE_EQ(s->scaleY(), 0.5);
    auto empty = std::make_shared<Sprite>();
    empty->setWidth(50);
    // No scale can make empty content 50 wide, so the scale stays as it was instead of coming from
    // a division by zero.
    EXPECT_EQ(empty->scaleX(), 1);
}

TEST_F(TreeTest, StopAllMovieClipsStopsEveryClipWithin) {
    auto root = std::make_shared<MovieClip>();
    auto mid = std::make_shared<Sprite>();
    auto deep = std::make_shared<MovieClip>();
    root->addChild(mid);
    mid->addChild(deep);
    auto outside = std::make_shared<MovieClip>();
    // The walk has to go through the plain sprite in the middle to reach the inner clip, and it
    // stops the clip it starts from too.
    root->stopAllMovieClips();
    EXPECT_FALSE(root->isPlaying());
    EXPECT_FALSE(deep->isPlaying());
    EXPECT_TRUE(outside->isPlaying());
}

TEST_F(TreeTest, ChangeCountGrowsWithVisibleChanges) {
    auto s = std::make_shared<Sprite>();
    // One count serves all display objects, so it is read again before each step and only compared
    // for growth. The sprite is not on the stage, and its changes count all the same.
    auto before = DisplayObject::changeCount();
    s->setX(3);
    EXPECT_GT(DisplayObject::changeCount(), before);
    before = DisplayObject::changeCount();
    s->graphics().drawRect(0, 0, 1, 1);
    EXPECT_GT(DisplayObject::changeCount(), before);
}

}  // namespace
}  // namespace tq
