/*
 * Feeds synthetic pointer, wheel and key input to a headless stage and checks what the mouse and
 * keyboard relays pass on. Button deliveries are read back from the harness trace, while drag
 * values, double clicks, wheel turns and page changes are read from relay fields or counted by
 * callbacks. The pointer tests share a fixture that places a button and binds the relay to the
 * stage, and a second layer adds a square with its own listeners. The key tests start unbound, so
 * each one calls init itself before sending keys.
 */
#include "KitFixture.h"

#include <stdexcept>

#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "src/event/practice/Keyboarder.h"
#include "src/event/practice/Mouses.h"
#include "src/global/R.h"
#include "src/student/kit/ButtonStyle_1.h"

namespace {

using practice::Button;

class RelayFixture : public KitFixture {
protected:
    RelayFixture() {
        b = place<practice::ButtonStyle_1>("ButtonStyle_1", 100, 100, "b");
        // The callback does nothing because these tests observe the button through the trace and
        // the relay's target.
        b->setData("확인", [](Button&) {});
        b->setStyle(1);
        mouses.init(harness.stage().self<tq::Stage>());
    }
    // Counts trace lines that contain the text, a line counting once however often the text occurs
    // in it. The count is cumulative over the trace, so an unchanged number after another tap
    // means that the tap added nothing.
    int count(const std::string& text) const {
        int n = 0;
        for (const auto& line : harness.trace()) n += line.find(text) != std::string::npos;
        return n;
    }
    std::shared_ptr<practice::ButtonStyle_1> b;
    practice::Mouses mouses;
};

// The button is placed at (100, 100), so (200, 130) presses it and (700, 600) is far outside. The
// relay holds the pressed object as its target between down and up, which is how the release finds
// the button although the pointer has left it. A delivered release clears the target.
TEST_F(RelayFixture, AReleaseAwayStillReachesThePressedObject) {
    auto& stage = harness.stage();
    stage.pointerMove(200, 130);
    stage.pointerDown(200, 130);
    EXPECT_EQ(count("Button.down.0"), 1);
    EXPECT_EQ(mouses.target(), b);
    stage.pointerMove(700, 600);
    stage.pointerUp(700, 600);
    EXPECT_EQ(count("Button.up.0"), 1);
    EXPECT_EQ(mouses.target(), nullptr);
}

// The fixture has already called init once, so this is a second binding to the same stage. One tap
// must still log one down and one up. After close the same tap leaves the down count at 1, which
// shows that both bindings are gone.
TEST_F(RelayFixture, BindingAgainDoesNotDoubleTheRelay) {
    mouses.init(harness.stage().self<tq::Stage>());
    harness.tap(200, 130);
    EXPECT_EQ(count("Button.down.0"), 1);
    EXPECT_EQ(count("Button.up.0"), 1);
    mouses.close();
    harness.tap(200, 130);
    EXPECT_EQ(count("Button.down.0"), 1);
}

TEST_F(RelayFixture, ASelectedButtonTakesNothingAndStaysTheTarget) {
    // Selecting comes before the tap, so the press finds the button already checked. The target is
    // still recorded on a press that the button does not log.
    b->setCheck(true);
    harness.tap(200, 130);
    EXPECT_EQ(count("Button.down.0"), 0);
    EXPECT_EQ(count("Button.up.0"), 0);
    EXPECT_EQ(mouses.target(), b) << "its mouseUp failed, so the relay keeps it";
}

TEST_F(RelayFixture, DragMovementResetsFiftyMillisecondsAfterTheLastMove) {
    auto& stage = harness.stage();
    stage.pointerMove(10, 10);
    EXPECT_EQ(mouses.dragX, 0) << "no drag without a press";
    stage.pointerDown(10, 10);
    // Drag values are steps from the previous pointer position, not from the press. Going from
    // (10, 10) to (25, 18) gives 15 and 8, and then going to (20, 20) gives -5 and 2.
    stage.pointerMove(25, 18);
    EXPECT_DOUBLE_EQ(mouses.dragX, 15);
    EXPECT_DOUBLE_EQ(mouses.dragY, 8);
    harness.advance(30);
    stage.pointerMove(20, 20);  // a later move starts the wait again
    EXPECT_DOUBLE_EQ(mouses.dragX, -5);
    EXPECT_DOUBLE_EQ(mouses.dragY, 2);
    // By now 79 ms have passed since the first move but 49 since the second, so a value still
    // standing proves that the second move restarted the wait. Two more milliseconds make 51 and
    // clear both axes.
    harness.advance(49);
    EXPECT_DOUBLE_EQ(mouses.dragX, -5);
    harness.advance(2);
    EXPECT_DOUBLE_EQ(mouses.dragX, 0);
    EXPECT_DOUBLE_EQ(mouses.dragY, 0);
    stage.pointerUp(20, 20);
    stage.pointerMove(90, 90);
    EXPECT_DOUBLE_EQ(mouses.dragX, 0) << "moves after the release are not relayed";
}

// A square of 100 at (400, 400) drawn by a child, so the object under the pointer is inside
// the one the handlers are attached to.
class PointerFixture : public RelayFixture {
protected:
    PointerFixture() {
        auto face = std::make_shared<tq::Shape>();
        face->graphics().beginFill(0x3366CC);
        face->graphics().drawRect(0, 0, 100, 100);
        square->addChild(face);
        square->setX(400);
        square->setY(400);
        harness.stage().addChild(square);
        // Plain clicks are counted apart from double clicks, so a test can tell which kind the
        // second tap of a pair arrived as.
        square->addEventListener(tq::MouseEvent::CLICK, [this](tq::Event&) { ++clicks; });
    }
    std::shared_ptr<tq::Sprite> square = std::make_shared<tq::Sprite>();
    int clicks = 0;
};

TEST_F(PointerFixture, TwoClicksOnOneTargetWithinTheIntervalAreADoubleClick) {
    int doubles = 0;
    // Registering also switches on the square's double-click flag. The returned id is needed later
    // to remove this same handler, and closing switches the flag off again.
    const auto id = mouses.dobleClick(square, [&](tq::MouseEvent&) { ++doubles; });
    EXPECT_TRUE(square->doubleClickEnabled());
    const double interval = tq::Stage::doubleClickInterval();
    // Pauses are built from the stage's own interval, so the boundary stays exact if that value
    // changes: a pause equal to it still pairs and one millisecond more does not. The last row is
    // quick enough but taps at x 200, left of the square's 400 to 500 span.
    struct Case {
        const char* what;
        double pause;
        double secondX;
        int doubles;
    } cases[] = {
        {"quick", interval / 2, 450, 1},
        {"at the interval", interval, 450, 1},
        {"too slow", interval + 1, 450, 0},
        {"elsewhere", 10, 200, 0},
    };
    for (const auto& c : cases) {
        doubles = clicks = 0;
        harness.advance(interval * 2);  // no earlier click pairs with this one
        harness.tap(450, 450);
        harness.advance(c.pause);
        harness.tap(c.secondX, 450);
        EXPECT_EQ(doubles, c.doubles) << c.what;
    }
    // Three quick clicks: one pair, then a click that begins the next.
    doubles = clicks = 0;
    harness.advance(interval * 2);
    // The first tap is a plain click, the second completes the pair and the third is plain again,
    // giving 1 double and 2 clicks. If the third tap paired with the second, there would be 2
    // doubles.
    for (int i = 0; i < 3; ++i) harness.tap(450, 450);
    EXPECT_EQ(doubles, 1);
    EXPECT_EQ(clicks, 2);

    mouses.closeDoble(square, id);
    EXPECT_FALSE(square->doubleClickEnabled());
    doubles = clicks = 0;
    harness.advance(interval * 2);
    harness.tap(450, 450);
    harness.tap(450, 450);
    EXPECT_EQ(doubles, 0);
    EXPECT_EQ(clicks, 2) << "both are plain clicks again";
}

TEST_F(PointerFixture, TheWheelReachesTheObjectUnderThePointerUntilClosed) {
    std::vector<int> turned;
    // The handler stores the signed delta, so the list checks direction and order as well as the
    // number of deliveries.
    const auto id = mouses.mouseWheel(square, [&](tq::MouseEvent& e) { turned.push_back(e.delta()); });
    auto& stage = harness.stage();
    stage.pointerWheel(450, 450, 3);
    stage.pointerWheel(450, 450, -1);
    stage.pointerWheel(200, 450, 2);  // not over the square
    EXPECT_EQ(turned, (std::vector<int>{3, -1}));
    mouses.closeWheel(square, id);
    stage.pointerWheel(450, 450, 1);
    EXPECT_EQ(turned.size(), 2u);
}

// Nothing is bound in the fixture, so a test can choose between naming a stage and relying on the
// default one.
class KeyFixture : public KitFixture {
protected:
    practice::Keyboarder keys;
    int next = 0, prev = 0;
};

TEST_F(KeyFixture, EnterAndEscapeReachThePagesAndNothingElseDoes) {
    keys.nextPage = [&] { ++next; };
    keys.prevPage = [&] { ++prev; };
    keys.init(harness.stage().self<tq::Stage>());
    // The list holds ENTER twice and ESCAPE once, hence 2 and 1 below. The other three keys must
    // leave both counters alone.
    for (const char* k : {"ENTER", "SPACE", "ESCAPE", "LEFT", "A", "ENTER"}) harness.key(k);
    EXPECT_EQ(next, 2);
    EXPECT_EQ(prev, 1);
    keys.close();
    harness.key("ENTER");
    EXPECT_EQ(next, 2);
}

TEST_F(KeyFixture, AnEmptyOrFailingPageIsIgnoredAndTheModuleStageIsTheDefault) {
    // init without an argument takes its stage from this global, so it has to be set first.
    R::stage = harness.stage().self<tq::Stage>();
    keys.nextPage = [] { throw std::runtime_error("a view without nextPage"); };
    keys.init();
    EXPECT_EQ(keys.main().get(), &harness.stage());
    // The exception from nextPage must not come out of this call. The later ESCAPE shows that the
    // binding survived both the throw and the empty callback, and that a page assigned after init
    // is picked up.
    harness.key("ENTER");
    harness.key("ESCAPE");  // no prevPage at all
    keys.prevPage = [&] { ++prev; };
    harness.key("ESCAPE");
    EXPECT_EQ(prev, 1);
    // The global outlives the test, so it has to let go of this harness's stage. Failed EXPECT
    // checks do not leave the function, so this line is still reached after them.
    R::stage.reset();
}

}  // namespace
