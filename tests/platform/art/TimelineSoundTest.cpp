/*
 * Checks that a sound placed on a clip's timeline follows the playhead: it sounds while the clip
 * plays inside the sound's span and falls silent with the clip or the container above it. The
 * tests build the Talk clip from JSON and move it by stage ticks or goto calls. The outcome is
 * read as the number of sounds the shared Mixer is playing, so a test has to begin with that count
 * at zero.
 */
#include <gtest/gtest.h>

#include "platform/art/Library.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Stage.h"
#include "platform/sound/Mixer.h"
#include "platform/time/Clock.h"

namespace tq {
namespace {

// A 100-frame clip with a one-second sound placed from frame 3.
const char* kArt = R"({"symbols": {"Talk": {"frames": 100, "layers": [{"sound": "voice", "frame": 3}]}}})";

class TimelineSoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        Clock::use(std::make_unique<VirtualClock>());
        stage = Stage::create();
        Mixer::get().useNullDevice();
        Mixer::get().stopAll();
        library = Library::parse(kArt);
        // Two values per step of kRate make one second, or 30 timeline frames: placed at frame 3,
        // the sound covers frames 3 to 32.
        library->setSound("voice", Sound(std::vector<float>(2 * Mixer::kRate, 0.25f)));
    }
    void TearDown() override { Mixer::get().stopAll(); }
    std::size_t playing() const { return Mixer::get().playingCount(); }

    std::shared_ptr<Stage> stage;
    std::shared_ptr<Library> library;
};

TEST_F(TimelineSoundTest, PlaysStopsAndSeeksWithThePlayhead) {
    auto clip = library->create<MovieClip>("Talk");
    Stage::tick();
    EXPECT_EQ(playing(), 0u);  // frame 2: not yet
    Stage::tick();
    EXPECT_EQ(playing(), 1u);  // frame 3: starts
    clip->stop();
    EXPECT_EQ(playing(), 0u);
    clip->play();  // resumes from the playhead
    EXPECT_EQ(playing(), 1u);
    clip->gotoAndStop(20);
    EXPECT_EQ(playing(), 0u);
    clip->gotoAndPlay(20);  // 17 frames into the sound
    EXPECT_EQ(playing(), 1u);
    clip->gotoAndPlay(2);  // before the sound's frame
    EXPECT_EQ(playing(), 0u);
    clip->gotoAndPlay(40);  // 37 frames, past the one-second sound at 30 frames a second
    EXPECT_EQ(playing(), 0u);
}

TEST_F(TimelineSoundTest, StoppingAllTimelinesOfAContainerStopsTheirSounds) {
    auto holder = std::make_shared<MovieClip>();
    auto clip = library->create<MovieClip>("Talk");
    holder->addChild(clip);
    clip->gotoAndPlay(3);
    EXPECT_EQ(playing(), 1u);
    holder->setVolume(0.5);
    EXPECT_DOUBLE_EQ(clip->effectiveVolume(), 0.5);
    holder->stopAllMovieClips();
    EXPECT_EQ(playing(), 0u);
}

TEST_F(TimelineSoundTest, AMissingLibrarySoundIsSilentlySkipped) {
    // Parsed again without setSound, so the layer names a voice that this library does not hold.
    auto lib = Library::parse(kArt);
    auto clip = lib->create<MovieClip>("Talk");
    clip->gotoAndPlay(3);
    EXPECT_EQ(playing(), 0u);
}

}  // namespace
}  // namespace tq
