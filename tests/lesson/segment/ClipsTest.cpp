/*
 * Builds a small stage from JSON art and checks how the classes named in it behave from frame to
 * frame. The constructor parses the art, registers the segment classes and adds the stage to the
 * harness, and the tests then step frames and read the named children. Movement depends on the
 * static lesson::Main::isPlay and the hair on a static phase, so a test sets the first itself and
 * the constructor resets the second.
 */
#include "SegmentFixture.h"

#include <cmath>

namespace {

constexpr const char* kClipArt = R"({
  "stage": {"width": 400, "height": 300, "frameRate": 30},
  "symbols": {
    "eye": {"class": "Eye", "frames": 100},
    "balloon": {"class": "Qiqiu", "layers": [{"keys": [{"frame": 1, "shape": [{"circle": [0, 0, 10], "fill": "#ff6666"}]}]}]},
    "hair": {"class": "Toufa", "layers": [
      {"keys": [{"frame": 1, "clip": {"frames": 1}, "name": "a"}]},
      {"keys": [{"frame": 1, "clip": {"frames": 1}, "name": "b"}]}]},
    "mark": {"class": "Marker"},
    "Stage": {"layers": [
      {"keys": [{"frame": 1, "symbol": "eye", "name": "ll"}]},
      {"keys": [{"frame": 1, "symbol": "balloon", "name": "qi", "y": 50}]},
      {"keys": [{"frame": 1, "symbol": "hair", "name": "hair"}]},
      {"keys": [{"frame": 1, "symbol": "mark", "name": "mark"}]}]}
  }
})";

class ClipsFixture : public SegmentFixture {
protected:
    ClipsFixture() {
        lesson::Toufa::i = 0;  // the hair clips' shared phase, class-wide
        clips = tq::Library::parse(kClipArt);
        // Registration ties the class names in the art to C++ classes, so it has to come before
        // create builds the instances.
        lesson::registerSegmentClasses(*clips);
        root = clips->create<tq::MovieClip>("Stage");
        harness.stage().addChild(root);
    }
    std::shared_ptr<tq::Library> clips;
    std::shared_ptr<tq::MovieClip> root;
};

}  // namespace

TEST_F(ClipsFixture, ABlinkPlaysBackToRestWithoutShowingTheHeldPose) {
    auto eye = root->getChild<tq::MovieClip>("ll");
    frames(3);
    EXPECT_EQ(eye->currentFrame(), 1) << "an eye rests open";
    eye->gotoAndPlay(90);
    // From frame 90 the clip could reach frame 100 in ten steps. Fifteen steps go past that point,
    // and the check inside the loop looks at each of them.
    for (int n = 0; n < 15; ++n) {
        frames(1);
        EXPECT_NE(eye->currentFrame(), 100);
    }
    EXPECT_EQ(eye->currentFrame(), 1);
    EXPECT_FALSE(eye->isPlaying());
}

TEST_F(ClipsFixture, MovingClipsMoveOnlyWhileTheSegmentPlays) {
    auto balloon = root->getChild<tq::DisplayObject>("qi");
    auto hair = root->getChild<tq::DisplayObjectContainer>("hair");
    lesson::Main::isPlay = false;
    frames(20);
    EXPECT_DOUBLE_EQ(balloon->y(), 50);
    EXPECT_DOUBLE_EQ(hair->getChildByName("a")->rotation(), 0);

    lesson::Main::isPlay = true;
    frames(1);
    // The twenty idle frames have not advanced the phase: the first moving frame still uses 0.05,
    // which puts the balloon near 50.5.
    EXPECT_NEAR(balloon->y(), 50 + 10 * std::sin(0.05), 1e-9);
    EXPECT_NEAR(hair->getChildByName("a")->rotation(), 82.5, 1e-9);
    EXPECT_NEAR(hair->getChildByName("b")->rotation(), 0, 1e-9);
}

TEST_F(ClipsFixture, AMarkerHidesItself) {
    EXPECT_FALSE(root->getChild<tq::DisplayObject>("mark")->visible());
}
