/*
 * Tests the tween that flies an object to a point and the hand whose poses turn around a fixed
 * fingertip. A flight takes its first step inside start and the others on 20 ms ticks, and it
 * calls its completion once on the ending step. The tests therefore count ticks exactly and look
 * at what a completion may do: start another flight or destroy the tween. The hand test goes
 * through the pose labels and compares the fingertip position with the one at rest.
 */
#include <gtest/gtest.h>

#include "AbacusFixture.h"
#include "platform/display/Sprite.h"
#include "src/zupan/AniXY.h"
#include "src/zupan/Hand.h"
#include "src/zupan/ZupanRobot.h"

using zupan::AniXY;
using zupan::Hand;

namespace {

// The sprite is declared before the tween because the tween is constructed from it.
class HandTween : public AbacusFixture {
protected:
    std::shared_ptr<tq::Sprite> thing = std::make_shared<tq::Sprite>();
    AniXY ani{thing};
    int done = 0;
};

}  // namespace

// The step at which the flight ends: each step closes `speed` of the way, and the flight ends
// on the step that starts within 0.3 x speed of the end point.
TEST_F(HandTween, EndsOnTheStepTheDistanceAndSpeedGive) {
    struct Case { double distance, speed; int endingStep; };
    // For 100 at 0.531, the end zone is 0.3 x 0.531 = 0.159. Each step leaves 0.469 of the
    // distance, so nine steps bring it to about 0.11 and the tenth finds it inside the zone. At
    // speed 1 the first step arrives and the second ends the flight. A distance of 0 starts inside
    // the zone and ends at once.
    for (const Case c : {Case{100, 0.531, 10}, Case{20, 0.25, 21}, Case{100, 1, 2}, Case{0, 0.531, 1}}) {
        thing->setX(0);
        thing->setY(0);
        done = 0;
        ani.start(c.distance, 0, c.speed, [&] { ++done; });
        // Step 2 is the first to run on a tick, so after endingStep - 2 ticks the flight is one
        // step short of its end. For a distance of 0 this is -1: the completion has already run
        // inside start and no tick is needed.
        const int ticksBefore = c.endingStep - 2;  // the first step runs inside start
        if (ticksBefore >= 0) {
            harness.advance(20 * ticksBefore);
            EXPECT_EQ(done, 0) << c.distance << " at " << c.speed;
            harness.advance(20);
        }
        EXPECT_EQ(done, 1) << c.distance << " at " << c.speed;
        EXPECT_DOUBLE_EQ(thing->x(), c.distance);
        EXPECT_FALSE(ani.running());
        harness.advance(200);
        EXPECT_EQ(done, 1) << "completes once";
    }
}

TEST_F(HandTween, AtSpeedOneJumpsAtOnceAndCompletesOnTheNextTick) {
    ani.start(50, 40, 1, [&] { ++done; });
    EXPECT_DOUBLE_EQ(thing->x(), 50);
    EXPECT_DOUBLE_EQ(thing->y(), 40);
    // Arriving is not yet completing: the flight ends on a step that begins at the end point, and
    // that is the next tick.
    EXPECT_EQ(done, 0);
    harness.advance(20);
    EXPECT_EQ(done, 1);
}

TEST_F(HandTween, ANewFlightReplacesTheOldOneWhoseCompletionNeverRuns) {
    int first = 0;
    ani.start(100, 0, 0.25, [&] { ++first; });
    harness.advance(60);
    // The second flight starts from wherever the first had brought x and leads it back to 0, so no
    // part of the old movement may remain. The long wait would expose a completion left over from
    // the first.
    ani.start(0, 50, 0.5, [&] { ++done; });
    harness.advance(2000);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(done, 1);
    EXPECT_DOUBLE_EQ(thing->y(), 50);
    EXPECT_DOUBLE_EQ(thing->x(), 0);
}

TEST_F(HandTween, ACompletionThatStartsTheNextFlightIsNotUndone) {
    // Chained flights are how a press goes from bead to bead.
    ani.start(10, 0, 1, [&] { ani.start(10, 30, 0.5, [&] { ++done; }); });
    harness.advance(20);
    EXPECT_DOUBLE_EQ(thing->y(), 15) << "the second flight's first step stands";
    harness.advance(1000);
    EXPECT_EQ(done, 1);
    EXPECT_DOUBLE_EQ(thing->y(), 30);
}

TEST_F(HandTween, CloseStopsWithoutCompletion) {
    ani.start(100, 0, 0.25, [&] { ++done; });
    harness.advance(40);
    const double x = thing->x();
    // Closing leaves the object where it was in mid-flight and does not jump to the end point.
    ani.close();
    harness.advance(1000);
    EXPECT_EQ(done, 0);
    EXPECT_DOUBLE_EQ(thing->x(), x);
}

TEST_F(AbacusFixture, HandPosesKeepTheFingertipInPlace) {
    // The classes must be registered before create, so that the symbol yields a Hand with its
    // inner clip set.
    zupan::lesson::ZupanRobot::registerClasses(*library);
    auto hand = library->create<Hand>("Hand");
    ASSERT_TRUE(hand && hand->hand);
    EXPECT_EQ(hand->style(), "init");
    EXPECT_EQ(hand->spot, (tq::Point{0, 0}));
    EXPECT_TRUE(hand->hitArea()) << "the hand takes no pointer input";

    // The fingertip is the inner clip's position plus that of its "kou" child, in the outer hand's
    // coordinates. A pose that moves "kou" must shift the inner clip by the opposite amount to
    // keep this sum still.
    const auto fingertip = [&] {
        const auto kou = hand->hand->getChildByName("kou");
        return tq::Point{hand->hand->x() + kou->x(), hand->hand->y() + kou->y()};
    };
    const tq::Point rest = fingertip();
    // Every pose the controller can ask for exists, and changing to it keeps the fingertip still.
    std::vector<std::string> poses;
    for (int k = 1; k <= 9; ++k) poses.push_back("a" + std::to_string(k));
    for (int k = 1; k <= 4; ++k) poses.push_back("d" + std::to_string(k));
    for (int k = -1; k <= 4; ++k) poses.push_back("f" + std::to_string(k));
    for (int k = 0; k <= 4; ++k) poses.push_back("x" + std::to_string(k));
    for (const std::string& pose : poses) {
        // Each pose is tried plain and with an "e" in front, which makes 48 labels from 24 poses.
        for (const std::string& label : {pose, "e" + pose}) {
            // Cleared for each label, so a "no pose" line can be blamed on the label being set.
            harness.clearTrace();
            hand->setStyle(label);
            EXPECT_EQ(hand->style(), label);
            EXPECT_FALSE(harness.traced("no pose")) << label;
            EXPECT_TRUE(near(fingertip(), rest)) << label;
        }
    }
    hand->setStyle("a3");
    const tq::Point spot = hand->spot;
    const double innerX = hand->hand->x();
    // Setting the current pose again must not add its offset a second time.
    hand->setStyle("a3");
    EXPECT_EQ(hand->spot, spot);
    EXPECT_DOUBLE_EQ(hand->hand->x(), innerX);
    hand->setStyle("init");
    EXPECT_EQ(hand->spot, (tq::Point{0, 0}));
    // An unknown label leaves the present pose in place.
    hand->setStyle("no such pose");
    EXPECT_EQ(hand->style(), "init");
}

TEST_F(HandTween, ACompletionMayDestroyTheTween) {
    auto owned = std::make_unique<AniXY>(thing);
    // The completion destroys the tween that is calling it, so the tween must not touch its own
    // members once the call returns. The object is already at 30 by then, and the remaining time
    // would reveal a tick still bound to the destroyed tween.
    owned->start(30, 0, 1, [&] { owned.reset(); });
    harness.advance(100);
    EXPECT_FALSE(owned);
    EXPECT_DOUBLE_EQ(thing->x(), 30);
}
