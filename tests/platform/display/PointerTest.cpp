/*
 * Drives the stage with raw pointer, key and text input and checks which object receives it and
 * which events come out. Pointer tests lay filled squares at known stage positions, so each
 * expected hit can be worked out from the coordinates; key tests depend on which object has the
 * focus. Results are read from the fixture's log, from objectUnder, or from the state of a button
 * or field. Steps inside a test build on each other, because the stage remembers the pointer
 * position, the held press and the focus from one call to the next.
 */
#include <gtest/gtest.h>

#include <functional>

#include "DisplayFixture.h"
#include "platform/app/KeyCodes.h"
#include "platform/display/FocusEvent.h"
#include "platform/display/KeyboardEvent.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Shape.h"
#include "platform/display/SimpleButton.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"

namespace tq {
namespace {

using PointerTest = DisplayFixture;

// The drawing starts at the sprite's own origin, so at scale 1 under an unmoved parent it covers x
// to x + size and y to y + size on the stage. The caller still has to add it to a parent.
std::shared_ptr<Sprite> square(const std::string& name, double x, double y, double size) {
    auto s = std::make_shared<Sprite>();
    s->setName(name);
    s->setX(x), s->setY(y);
    s->graphics().beginFill(0x336699);
    s->graphics().drawRect(0, 0, size, size);
    s->graphics().endFill();
    return s;
}

// Anything but the stage is dereferenced for its name, so o must not be null.
std::string nameOf(const std::shared_ptr<DisplayObject>& o, const Stage* stage) {
    return o.get() == stage ? "stage" : o->name();
}

TEST_F(PointerTest, ClickNeedsPressAndReleaseOnTheSameObjectAndBubbles) {
    auto panel = square("panel", 100, 100, 200);
    panel->setScaleX(2);
    auto knob = square("knob", 10, 10, 20);
    panel->addChild(knob);
    stage->addChild(panel);
    knob->addEventListener(MouseEvent::CLICK, [&](Event& e) {
        auto& m = *e.as<MouseEvent>();
        // Local coordinates undo the panel's offset and scale, then the knob's offset: x is (130 -
        // 100) / 2 - 10 = 5 and y is 115 - 100 - 10 = 5.
        log.push_back("knob click local " + std::to_string(int(m.localX())) + "," + std::to_string(int(m.localY())));
    });
    panel->addEventListener(MouseEvent::CLICK, [&](Event& e) {
        log.push_back("panel saw click on " + e.targetAs<DisplayObject>()->name());
    });
    // Knob spans stage x 120..160 (scaled by the panel), y 110..130.
    stage->pointerDown(130, 115);
    stage->pointerUp(130, 115);
    EXPECT_EQ(log, (std::vector<std::string>{"knob click local 5,5", "panel saw click on knob"}));
    log.clear();
    // The panel holds both points, but being the common parent of the pressed and the released
    // object earns it no click either.
    stage->pointerDown(130, 115);
    stage->pointerUp(300, 250);  // released on the panel, not the knob
    EXPECT_TRUE(log.empty());
}

TEST_F(PointerTest, OverOutAndRollEventsFollowThePointer) {
    auto group = square("group", 0, 0, 10);
    auto a = square("a", 100, 0, 50);
    auto b = square("b", 200, 0, 50);
    group->addChild(a);
    group->addChild(b);
    stage->addChild(group);
    for (auto& o : {std::static_pointer_cast<Sprite>(group), a, b}) {
        for (const char* type : {MouseEvent::MOUSE_OVER, MouseEvent::MOUSE_OUT, MouseEvent::ROLL_OVER, MouseEvent::ROLL_OUT}) {
            // Copied into strings and captured by value, because the listeners run after these
            // loop variables are gone.
            std::string t = type, n = o->name();
            o->addEventListener(type, [this, t, n](Event& e) {
                // An event that bubbles up from a or b would otherwise be logged under group's
                // name as well.
                if (e.target() == e.currentTarget()) log.push_back(n + ":" + t);
            });
        }
    }
    // The point lies outside group's own 10 by 10 drawing, so group is rolled over through its
    // child. Roll-overs run from the outside in, and roll-outs from the inside out.
    stage->pointerMove(120, 10);  // onto a
    EXPECT_EQ(log, (std::vector<std::string>{"a:mouseOver", "group:rollOver", "a:rollOver"}));
    log.clear();
    // Moving between siblings must give group no roll event, since the pointer never leaves its
    // subtree.
    stage->pointerMove(220, 10);  // a to b: still within group
    EXPECT_EQ(log, (std::vector<std::string>{"a:mouseOut", "a:rollOut", "b:mouseOver", "b:rollOver"}));
    log.clear();
    stage->pointerMove(500, 500);  // off everything
    EXPECT_EQ(log, (std::vector<std::string>{"b:mouseOut", "b:rollOut", "group:rollOut"}));
}

TEST_F(PointerTest, WhatTakesThePointer) {
    // Each case changes one thing about front or inner and names the object that should then be
    // found at stage point (150, 150). Falling back to front means the hit moved up to the
    // container, while back means front's whole subtree was passed over.
    struct Case {
        const char* what;
        std::function<void(Sprite& front, Sprite& inner)> setup;
        const char* expected;
    };
    const Case cases[] = {
        {"the innermost sprite", [](Sprite&, Sprite&) {}, "inner"},
        {"mouseChildren off: a hit on a child counts as its parent", [](Sprite& f, Sprite&) { f.setMouseChildren(false); },
         "front"},
        {"mouseEnabled off: the hit goes to the container around", [](Sprite&, Sprite& i) { i.setMouseEnabled(false); },
         "front"},
        {"a shape takes no pointer input of its own",
         [](Sprite& f, Sprite& i) {
             f.removeChild(&i);
             // The shape covers the test point just as inner did, so only the kind of object
             // differs from the first case.
             auto shape = std::make_shared<Shape>();
             shape->setName("shape");
             shape->graphics().beginFill(0);
             shape->graphics().drawRect(0, 0, 100, 100);
             f.addChild(shape);
         },
         "front"},
        {"an empty hit area lets the pointer through", [](Sprite& f, Sprite&) { f.setHitArea(std::make_shared<Shape>()); }, "back"},
        {"a hit area elsewhere moves the sprite's hit region",
         [](Sprite& f, Sprite&) {
             auto area = std::make_shared<Shape>();
             area->graphics().beginFill(0);
             area->graphics().drawRect(0, 0, 5, 5);  // in front's own units: stage 100..105
             f.setHitArea(area);
         },
         "back"},
        {"an invisible sprite is not hit", [](Sprite& f, Sprite&) { f.setVisible(false); }, "back"},
        {"a mask cuts the sprite away",
         [](Sprite& f, Sprite&) {
             // The mask covers 10 by 10 units and does not reach the test point, although front's
             // own drawing does.
             auto mask = std::make_shared<Shape>();
             mask->graphics().beginFill(0);
             mask->graphics().drawRect(0, 0, 10, 10);
             f.setMask(mask);
         },
         "back"},
        {"a clip rectangle cuts the sprite away", [](Sprite& f, Sprite&) { f.setClipRect(Rectangle{0, 0, 10, 10}); }, "back"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Setup changes the objects for good, so every case starts from an empty stage and new
        // sprites.
        stage->removeChildren();
        auto holder = square("holder", 0, 0, 1);
        auto back = square("back", 100, 100, 100);
        // Same place and size as back but added later, so front is on top and wins unless the case
        // takes it out. The holder's own drawing is 1 by 1 and stays clear of the test point.
        auto front = square("front", 100, 100, 100);
        auto inner = square("inner", 0, 0, 100);
        front->addChild(inner);
        holder->addChild(back);
        holder->addChild(front);
        stage->addChild(holder);
        c.setup(*front, *inner);
        EXPECT_EQ(nameOf(stage->objectUnder(150, 150), stage.get()), c.expected);
    }
    // The last case's tree is still in place, but nothing covers this point, and the answer is
    // then the stage itself and not null.
    EXPECT_EQ(nameOf(stage->objectUnder(700, 500), stage.get()), "stage");
}

// A bar or bead scaled down to nothing covers no point at all: not the stage points that happen
// to fall inside its own drawing, which an identity transform would test it against.
TEST_F(PointerTest, AnObjectScaledToNothingTakesNoPointer) {
    struct Case {
        const char* what;
        std::function<void(Sprite& bar, Sprite& holder)> collapse;
    };
    const Case cases[] = {
        {"no width", [](Sprite& bar, Sprite&) { bar.setScaleX(0); }},
        {"no height", [](Sprite& bar, Sprite&) { bar.setScaleY(0); }},
        {"a container of no width", [](Sprite&, Sprite& holder) { holder.setScaleX(0); }},
        {"its hit area has no width",
         [](Sprite& bar, Sprite&) {
             // Here the bar keeps its full size; only the hit area that stands in for its drawing
             // is collapsed.
             auto area = square("area", 0, 0, 100);
             area->setScaleX(0);
             bar.setHitArea(area);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        stage->removeChildren();
        auto back = square("back", 0, 0, 100);
        auto holder = square("holder", 300, 300, 1);
        auto bar = square("bar", 0, 0, 100);
        holder->addChild(bar);
        stage->addChild(back);
        stage->addChild(holder);
        c.collapse(*bar, *holder);
        // The point (50, 50) is inside bar's drawing in bar's own units, and bar lies above back,
        // so treating its transform as identity would give bar here.
        EXPECT_EQ(nameOf(stage->objectUnder(50, 50), stage.get()), "back");
        // At full scale bar would cover stage 300 to 400 both ways, so this is where it would have
        // been hit.
        EXPECT_EQ(nameOf(stage->objectUnder(350, 350), stage.get()), "stage");
        EXPECT_FALSE(bar->hitTestPoint(50, 50, true));
    }
}

TEST_F(PointerTest, ButtonShowsItsStatesAsThePointerMovesAndPresses) {
    auto up = square("up", 0, 0, 40), over = square("over", 0, 0, 40), down = square("down", 0, 0, 40);
    auto button = std::make_shared<SimpleButton>(up, over, down, up);
    // The 40 by 40 states now cover 10 to 50 both ways: (20, 20) is on the button and (200, 200)
    // is off it.
    button->setX(10), button->setY(10);
    stage->addChild(button);
    int clicks = 0;
    button->addEventListener(MouseEvent::CLICK, [&](Event&) { ++clicks; });
    EXPECT_EQ(button->currentStateObject(), up);
    stage->pointerMove(20, 20);
    EXPECT_EQ(button->currentStateObject(), over);
    stage->pointerDown(20, 20);
    EXPECT_EQ(button->currentStateObject(), down);
    stage->pointerMove(200, 200);  // dragged off while pressed
    EXPECT_EQ(button->currentStateObject(), up);
    // The press is still held, so coming back shows down and not over, and the release that
    // follows still counts as a click.
    stage->pointerMove(20, 20);  // and back on
    EXPECT_EQ(button->currentStateObject(), down);
    stage->pointerUp(20, 20);
    EXPECT_EQ(button->currentStateObject(), over);
    EXPECT_EQ(clicks, 1);
    // The count staying at 1 shows that a full press and release on a disabled button gives no
    // click.
    button->setEnabled(false);
    stage->pointerDown(20, 20);
    stage->pointerUp(20, 20);
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerTest, MouseEventsCarryTheHeldButton) {
    std::vector<bool> held;
    // Three moves must give exactly three entries, so the press and the release may not raise a
    // move of their own.
    stage->addEventListener(MouseEvent::MOUSE_MOVE, [&](Event& e) { held.push_back(e.as<MouseEvent>()->buttonDown()); });
    stage->pointerMove(1, 1);
    stage->pointerDown(1, 1);
    stage->pointerMove(2, 2);
    stage->pointerUp(2, 2);
    stage->pointerMove(3, 3);
    EXPECT_EQ(held, (std::vector<bool>{false, true, false}));
}

TEST_F(PointerTest, KeysGoToTheFocusedObjectThenTheStage) {
    auto root = square("root", 0, 0, 10);
    auto field = std::make_shared<TextField>();
    field->setName("field");
    root->addChild(field);
    stage->addChild(root);
    auto record = [this](const std::string& who) {
        return [this, who](Event& e) {
            auto& k = *e.as<KeyboardEvent>();
            log.push_back(who + ":" + e.type() + ":" + std::to_string(k.keyCode()));
        };
    };
    field->addEventListener(KeyboardEvent::KEY_DOWN, record("field"));
    stage->addEventListener(KeyboardEvent::KEY_DOWN, record("stage"));
    stage->addEventListener(KeyboardEvent::KEY_UP, record("stage"));
    // With no focus the key goes straight to the stage.
    stage->keyDown(Keys::ENTER);
    EXPECT_EQ(log, (std::vector<std::string>{"stage:keyDown:13"}));
    log.clear();
    // Listening on the parent shows that the focus event bubbles: root hears it while the target
    // is field.
    root->addEventListener(FocusEvent::FOCUS_IN, [&](Event& e) { log.push_back("focusIn:" + e.targetAs<DisplayObject>()->name()); });
    stage->setFocus(field.get());
    stage->keyDown(Keys::ESCAPE);
    stage->keyUp(Keys::ESCAPE);
    EXPECT_EQ(log, (std::vector<std::string>{"focusIn:field", "field:keyDown:27", "stage:keyDown:27", "stage:keyUp:27"}));
    log.clear();
    // Removing the field has to clear the focus as well, or the next key would still go to an
    // object off the stage.
    root->removeChild(field.get());  // focus off the stage: keys reach the stage alone
    EXPECT_EQ(stage->focus(), nullptr);
    stage->keyDown(Keys::SPACE);
    EXPECT_EQ(log, (std::vector<std::string>{"stage:keyDown:32"}));
}

TEST_F(PointerTest, TabWalksFieldsAndTabEnabledObjectsAndEnterPressesAButton) {
    auto field = std::make_shared<TextField>();
    field->setName("field");
    field->setType(TextFieldType::Input);
    field->setWidth(100), field->setHeight(20);
    auto tile = square("tile", 0, 40, 20);
    tile->setTabEnabled(true);
    auto plain = square("plain", 40, 40, 20);  // no tab stop
    auto panel = std::make_shared<Sprite>();
    auto inner = square("inner", 80, 40, 20);
    // Nested in a panel that is no tab stop itself, so the walk has to look inside containers.
    inner->setTabEnabled(true);
    panel->addChild(inner);
    auto button = std::make_shared<SimpleButton>(square("up", 0, 0, 20));
    button->setName("button");
    button->setY(80);
    button->setTabEnabled(true);
    for (const auto& o : std::vector<std::shared_ptr<DisplayObject>>{field, tile, plain, panel, button}) stage->addChild(o);
    for (const auto& o : std::vector<std::shared_ptr<DisplayObject>>{tile, plain, inner, button})
        o->addEventListener(MouseEvent::CLICK, [&, name = o->name()](Event&) { log.push_back(name); });

    std::vector<std::string> walked;
    // Five presses for four stops: the last one shows the walk wrapping from button back to field.
    // The input field is a stop without setTabEnabled.
    for (int i = 0; i < 5; ++i) {
        stage->keyDown(Keys::TAB);
        walked.push_back(stage->focus() ? stage->focus()->name() : "none");
    }
    EXPECT_EQ(walked, (std::vector<std::string>{"field", "tile", "inner", "button", "field"}));
    // The panel stays hidden from here on, which the case of inner hidden with its container
    // relies on.
    panel->setVisible(false);
    stage->setFocus(button.get());
    // Passing true walks backwards. From button the previous stop would be inner, but its panel is
    // hidden, so the focus lands on tile.
    stage->keyDown(Keys::TAB, 0, true);
    EXPECT_EQ(stage->focus(), tile.get()) << "what is hidden is passed over";

    struct Case {
        const char* name;
        DisplayObject* focus;
        std::function<void()> before;
        std::vector<std::string> clicks;
    };
    // Order matters: the third case disables the button for good, so the case that expects a click
    // from it must come first.
    const Case cases[] = {
        {"a tab-enabled sprite", tile.get(), [] {}, {"tile"}},
        {"a button", button.get(), [] {}, {"button"}},
        {"a disabled button", button.get(), [&] { button->setEnabled(false); }, {}},
        {"hidden with its container", inner.get(), [] {}, {}},
        {"no tab stop", plain.get(), [] {}, {}},
        {"a field", field.get(), [] {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        // Run here and not while the table is built, so the button is still enabled during the
        // earlier cases.
        c.before();
        stage->setFocus(c.focus);
        stage->keyDown(Keys::ENTER);
        EXPECT_EQ(log, c.clicks);
        // The log is not cleared after Enter, so finding the same contents again means Space added
        // nothing.
        stage->keyDown(Keys::SPACE);
        EXPECT_EQ(log, c.clicks) << "only Enter presses";
    }
}

TEST_F(PointerTest, PressingAnInputFieldFocusesItAndTypingEditsIt) {
    auto field = std::make_shared<TextField>();
    field->setType(TextFieldType::Input);
    field->setWidth(200), field->setHeight(30);
    stage->addChild(field);
    int changes = 0;
    // Heard on the stage, so the field's change event has to bubble up to it.
    stage->addEventListener(Event::CHANGE, [&](Event&) { ++changes; });
    stage->textInput("ignored");  // nothing focused
    stage->pointerDown(50, 10);
    stage->pointerUp(50, 10);
    EXPECT_TRUE(field->hasFocus());
    stage->textInput("주산 1");
    stage->keyDown(Keys::BACKSPACE);
    stage->textInput("2");
    EXPECT_EQ(field->text(), "주산 2");
    // One change per edit, not per character: the four typed characters, the backspace and the 2
    // make three. The text sent before anything had the focus adds none.
    EXPECT_EQ(changes, 3);
    field->setText("code");  // set by code: no change event
    EXPECT_EQ(changes, 3);
    stage->setFocus(nullptr);
    stage->pointerDown(50, 10);  // pressing it again: typing goes on after the text
    stage->textInput("s");
    EXPECT_EQ(field->text(), "codes");
    // With the caret at the start the next input goes in front of codes, and after End the
    // exclamation mark goes behind it.
    stage->keyDown(Keys::HOME);  // Home and End move the caret to either end
    stage->textInput("주산 ");
    stage->keyDown(Keys::END);
    stage->textInput("!");
    EXPECT_EQ(field->text(), "주산 codes!");
    EXPECT_EQ(keyCodeFromName("HOME"), Keys::HOME);
    EXPECT_EQ(keyCodeFromName("END"), Keys::END);
}

// An allocator that says when the block it gave out goes back.
template <class T>
struct FlagAllocator {
    using value_type = T;
    // Points to a flag owned by the test, which therefore has to outlive every block allocated
    // through this allocator.
    bool* freed;
    explicit FlagAllocator(bool* f) : freed(f) {}
    // allocate_shared rebinds the allocator to the type of its internal block, so the copy made
    // from another type must carry the same flag.
    template <class U>
    FlagAllocator(const FlagAllocator<U>& o) : freed(o.freed) {}
    T* allocate(std::size_t n) { return std::allocator<T>().allocate(n); }
    // For a shared block this runs once the last strong and the last weak reference are gone. The
    // sprite's destructor alone would not set the flag, which is how a leftover weak reference
    // shows up.
    void deallocate(T* p, std::size_t n) {
        *freed = true;
        std::allocator<T>().deallocate(p, n);
    }
    bool operator==(const FlagAllocator& o) const { return freed == o.freed; }
};

// Taken off the stage, an object focused, under the pointer, last clicked or pressed is not held
// even weakly: a weak reference keeps a make_shared block (a closed module's object) allocated.
TEST_F(PointerTest, AnObjectTakenOffTheStageIsLetGoOfWhollyEvenWhileFocusedClickedAndPressed) {
    // Declared outside the inner scope because the allocator writes to it when the block is freed,
    // and it is read after that.
    bool freed = false;
    {
        // Like make_shared, this puts the object and its reference counts in one block, but the
        // block comes from the flagging allocator.
        auto panel = std::allocate_shared<Sprite>(FlagAllocator<Sprite>(&freed));
        panel->graphics().beginFill(0x336699);
        panel->graphics().drawRect(0, 0, 100, 100);
        panel->graphics().endFill();
        auto inner = std::make_shared<Sprite>();
        panel->addChild(inner);
        stage->addChild(panel);
        stage->pointerMove(50, 50);
        stage->pointerDown(50, 50);
        stage->pointerUp(50, 50);  // a click, which a second one could make a double click
        // Pressed again and left held, so at removal the panel is under the pointer, last clicked,
        // pressed and focused all at once. The stage has to forget it in each of these roles.
        stage->pointerDown(50, 50);
        stage->setFocus(panel.get());
        stage->removeChild(panel.get());
        EXPECT_EQ(stage->focus(), nullptr);
    }
    // Checked after the scope closes, because the test's own pointer keeps the block allocated
    // until then.
    EXPECT_TRUE(freed);
    stage->pointerUp(50, 50);  // the press ends on nothing
}

}  // namespace
}  // namespace tq
