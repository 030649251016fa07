/*
 * Feeds silence, pure tones and recorded speech through a mixer that has no sound device, and
 * checks the two levels Zuidong publishes in its static members leftPeak and rightPeak. A virtual
 * clock moves time forward in set amounts, so a level is read after an exact stretch of playback.
 * The clock, the mixer and Zuidong are shared by the whole program, which is why each test begins
 * with freshClock, directly or through levelsPerFrame. The last test records a pair of levels per
 * frame for a coded and an uncoded recording and compares them.
 */
#include "src/Zuidong.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "platform/sound/Mixer.h"
#include "platform/sound/Sound.h"
#include "platform/time/Clock.h"

// The segment library carries a lesson's tables; this test needs none.
#include "src/SceneText.h"
// A static member needs one definition in each program that links it. These definitions leave the
// tables empty and the scene list without a value.
std::vector<std::vector<int>> SceneText::text;
std::vector<std::shared_ptr<SceneTextData>> SceneText::number;
std::vector<std::shared_ptr<SceneTextData>> SceneText::wenti;
std::vector<std::shared_ptr<SceneZupanData>> SceneText::zupan;
std::optional<std::vector<SceneEntry>> SceneText::sceneList;

namespace {

// Clock takes ownership of the new virtual clock, and the cast holds because that clock was
// installed just before. Take a new reference after another call rather than keeping the old one.
tq::VirtualClock& freshClock() {
    tq::Clock::use(std::make_unique<tq::VirtualClock>());
    tq::Mixer::get().useNullDevice();
    tq::Mixer::get().stopAll();
    return static_cast<tq::VirtualClock&>(tq::Clock::get());
}

// A second of a full-scale tone in both channels.
tq::Sound tone(double hz) {
    // Samples are interleaved, left then right, so a second of sound is 2 * kRate floats.
    std::vector<float> samples;
    for (int i = 0; i < tq::Mixer::kRate; ++i) {
        const float v = static_cast<float>(std::sin(2 * 3.141592653589793 * hz * i / tq::Mixer::kRate));
        samples.push_back(v);
        samples.push_back(v);
    }
    return tq::Sound(std::move(samples));
}

}  // namespace

TEST(Zuidong, LevelsFollowWhatPlaysAndStayAfterStop) {
    auto& clock = freshClock();
    Zuidong::play();
    clock.advance(5 * tq::Mixer::kBlockMs);
    EXPECT_TRUE(Zuidong::type);
    EXPECT_DOUBLE_EQ(Zuidong::leftPeak, 0) << "silence alone reads 0";
    EXPECT_DOUBLE_EQ(Zuidong::rightPeak, 0);

    // The channel is kept so that this tone can be stopped before the next one starts. Otherwise
    // the mixer would play both and the 5 kHz tone would still raise leftPeak.
    auto channel = tone(5000).play();
    clock.advance(5 * tq::Mixer::kBlockMs);
    EXPECT_GT(Zuidong::leftPeak, 0.1);
    EXPECT_LT(Zuidong::rightPeak, 0.01) << "5 kHz lies above the 16 lowest bands";
    channel->stop();

    channel = tone(300).play();
    clock.advance(5 * tq::Mixer::kBlockMs);
    EXPECT_GT(Zuidong::rightPeak, 0.1) << "300 Hz lies in them";

    Zuidong::stop();
    EXPECT_FALSE(Zuidong::type);
    // The 300 Hz channel is stopped after this check, not before it, so an unchanged level comes
    // from Zuidong having stopped and not from silence.
    const double last = Zuidong::leftPeak;
    clock.advance(5 * tq::Mixer::kBlockMs);
    EXPECT_DOUBLE_EQ(Zuidong::leftPeak, last);
    channel->stop();
}

TEST(Zuidong, PlayingTwiceKeepsOneStream) {
    auto& clock = freshClock();
    Zuidong::play();
    Zuidong::play();
    clock.advance(2 * tq::Mixer::kBlockMs);
    // Zuidong's own stream counts as a playing one. Nothing else plays here, so a second stream
    // from the second call would give 2, and one left behind by stop would give 1 below.
    EXPECT_EQ(tq::Mixer::get().playingCount(), 1u);
    Zuidong::stop();
    EXPECT_EQ(tq::Mixer::get().playingCount(), 0u);
}

TEST(Zuidong, StopBeforePlayChangesNothing) {
    freshClock();
    Zuidong::stop();
    EXPECT_FALSE(Zuidong::type);
}

namespace {

// The sampler's levels at every frame (30 a second) while a recording plays from its start.
std::vector<std::pair<double, double>> levelsPerFrame(const tq::Sound& recording) {
    auto& clock = freshClock();
    // Measuring starts before the recording does, so the first frame already covers its beginning.
    Zuidong::play();
    auto channel = recording.play();
    std::vector<std::pair<double, double>> levels;
    // The channel is tested before each step, so the last pair is taken on the frame in which the
    // recording ends.
    while (channel->playing()) {
        clock.advance(1000.0 / 30);
        levels.emplace_back(Zuidong::leftPeak, Zuidong::rightPeak);
    }
    Zuidong::stop();
    return levels;
}

}  // namespace

// A lesson scene's narration as modules carry it (coded, decoded as it plays) moves the mouth as
// the uncoded recording of the same lines does: both levels within 0.03 at every frame.
TEST(Zuidong, CodedNarrationGivesTheLevelsOfTheUncodedRecording) {
    std::string error;
    auto coded = tq::Sound::fromFile(TQ_SCENE_CODED, &error);
    ASSERT_TRUE(coded) << error;
    auto plain = tq::Sound::fromFile(TQ_SCENE_PLAIN, &error);
    ASSERT_TRUE(plain) << error;
    ASSERT_TRUE(coded->coded());
    ASSERT_NEAR(coded->length(), plain->length(), 0.1);

    const auto a = levelsPerFrame(*coded), b = levelsPerFrame(*plain);
    // The loop indexes both lists with one counter, so differing lengths must end the test here.
    ASSERT_EQ(a.size(), b.size());
    double widest = 0, left = 0, right = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // The sum of both levels of the uncoded recording shows that there is real movement to
        // compare. Two nearly silent runs would agree within 0.03 and prove nothing.
        widest = std::max(widest, b[i].first + b[i].second);
        left = std::max(left, std::abs(a[i].first - b[i].first));
        right = std::max(right, std::abs(a[i].second - b[i].second));
    }
    EXPECT_GT(widest, 0.5) << "the narration opens the mouth wide";
    EXPECT_LE(left, 0.03);
    EXPECT_LE(right, 0.03);
    std::printf("levels of %zu frames: largest difference left %.4f, right %.4f\n", a.size(), left, right);
}
