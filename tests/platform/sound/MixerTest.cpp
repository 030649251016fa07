#include "platform/app/Console.h"
#include "platform/module/ModuleScope.h"
#include "platform/sound/GeneratedSound.h"
#include "platform/sound/Mixer.h"
#include "platform/sound/SoundChannel.h"
#include "tests/platform/sound/SoundFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

namespace tq::test {
namespace {

constexpr double kFrameMs = 1000.0 / Mixer::kRate;

void onComplete(SoundChannel& channel, std::function<void()> fn) {
    channel.addEventListener(SoundChannel::SOUND_COMPLETE, [fn](Event&) { fn(); });
}

// A generated sound that writes `frames` frames of a constant level per request and notes
// when each request came and what position it carried.
struct Generator {
    GeneratedSound sound;
    std::vector<double> times;
    std::vector<std::size_t> positions;
    double origin = Clock::get().now();
    explicit Generator(std::function<std::size_t(int)> framesFor, float level = 0) {
        sound.setSampleHandler([this, framesFor, level](SampleRequest& request) {
            times.push_back(Clock::get().now() - origin);
            positions.push_back(request.position());
            const std::size_t n = framesFor(static_cast<int>(times.size()));
            for (std::size_t i = 0; i < n; ++i) request.write(level, level);
        });
    }
};

struct OffsetCase {
    double offsetMs;
    double lengthMs;
    int endBlock;  // the block in which the last frame is mixed
};

// A 1000 ms sound played from an offset ends in the block that mixes its last frame, and
// reports its position in the sound as the blocks go by.
TEST_F(MixerTest, PlayFromAnOffsetEndsOnTheBlockOfItsLastFrame) {
    const OffsetCase cases[] = {
        {400, 1000, 13},   // 26460 frames left: 12 blocks and part of a 13th
        {0, 1000, 22},     // 44100 frames
        {-50, 1000, 22},   // before the start means the start
        {2000, 1000, 1},   // past the end: nothing to play, ends on the first block
        {0, 0, 1},         // an empty sound
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.offsetMs);
        SetUp();
        auto channel = tone(c.lengthMs, 440, 0.5, 440, 0.5).play(c.offsetMs);
        std::vector<double> ends;
        onComplete(*channel, [&] { ends.push_back(since()); });
        const double start = std::clamp(c.offsetMs, 0.0, c.lengthMs);
        EXPECT_NEAR(channel->position(), start, kFrameMs);

        if (c.endBlock > 1) {
            advanceToBlock(c.endBlock - 1);
            EXPECT_NEAR(channel->position(), start + (c.endBlock - 1) * Mixer::kBlockMs, kFrameMs);
            EXPECT_TRUE(channel->playing());
            EXPECT_TRUE(ends.empty());
        }
        advanceToBlock(c.endBlock + 3);
        ASSERT_EQ(ends.size(), 1u);
        EXPECT_NEAR(ends[0], c.endBlock * Mixer::kBlockMs, 1e-6);
        EXPECT_NEAR(channel->position(), c.lengthMs, kFrameMs);
        EXPECT_FALSE(channel->playing());
        EXPECT_EQ(channel->leftPeak(), 0);
        TearDown();
    }
}

// Peaks follow the latest block of the channel alone, scaled by its volume; a volume change
// while playing shows from the next block.
TEST_F(MixerTest, PeaksOfASineFollowTheChannelAndItsVolume) {
    auto loud = tone(2000, 440, 0.8, 660, 0.4).play(0, 1);
    auto quiet = tone(2000, 0, 0, 330, 0.1).play(0, 1);
    EXPECT_EQ(loud->leftPeak(), 0) << "nothing mixed yet";

    advanceToBlock(1);
    EXPECT_NEAR(loud->leftPeak(), 0.8, 0.01);
    EXPECT_NEAR(loud->rightPeak(), 0.4, 0.01);
    EXPECT_EQ(quiet->leftPeak(), 0);
    EXPECT_NEAR(quiet->rightPeak(), 0.1, 0.01);

    loud->setVolume(0.5);
    EXPECT_NEAR(loud->leftPeak(), 0.8, 0.01) << "a block already mixed stays as it was";
    advanceToBlock(2);
    EXPECT_NEAR(loud->leftPeak(), 0.4, 0.01);
    EXPECT_NEAR(loud->rightPeak(), 0.2, 0.01);
    EXPECT_DOUBLE_EQ(loud->volume(), 0.5);

    loud->setVolume(7);
    EXPECT_DOUBLE_EQ(loud->volume(), 1);
    loud->setVolume(-1);
    EXPECT_DOUBLE_EQ(loud->volume(), 0);
    advanceToBlock(3);
    EXPECT_EQ(loud->leftPeak(), 0);
    EXPECT_TRUE(loud->playing()) << "silent is not stopped";

    loud->setVolume(1);
    advanceToBlock(4);
    loud->stop();
    EXPECT_EQ(loud->leftPeak(), 0);
    EXPECT_EQ(loud->rightPeak(), 0);
    const double stoppedAt = loud->position();
    advanceToBlock(6);
    EXPECT_DOUBLE_EQ(loud->position(), stoppedAt);
}

// Tones centred on a band show as that band's peak, on their own side, at their amplitude.
TEST_F(MixerTest, SpectrumPeaksOnTheBandOfATone) {
    struct Case { int leftBand; double leftAmp; int rightBand; double rightAmp; };
    const Case cases[] = {{20, 1.0, 40, 0.5}, {3, 0.3, 200, 0.9}, {100, 0.6, 1, 0.6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.leftBand);
        SetUp();
        tone(1000, bandHz(c.leftBand), c.leftAmp, bandHz(c.rightBand), c.rightAmp).play();
        advanceToBlock(2);
        const auto s = Mixer::get().computeSpectrum();
        const auto left = std::max_element(s.begin(), s.begin() + Mixer::kBands);
        const auto right = std::max_element(s.begin() + Mixer::kBands, s.end());
        EXPECT_EQ(left - s.begin(), c.leftBand);
        EXPECT_EQ(right - s.begin() - static_cast<long>(Mixer::kBands), c.rightBand);
        EXPECT_NEAR(*left, c.leftAmp, 0.02);
        EXPECT_NEAR(*right, c.rightAmp, 0.02);
        EXPECT_LT(s[(c.leftBand + 10) % Mixer::kBands], 0.01);
        for (float v : s) EXPECT_TRUE(v >= 0 && v <= 1);
        TearDown();
    }
    SetUp();
    advanceToBlock(1);
    const auto silent = Mixer::get().computeSpectrum();
    EXPECT_TRUE(std::all_of(silent.begin(), silent.end(), [](float v) { return v == 0; }));
}

// The lip-sync use: a silent generated stream whose requests read the spectrum of what else
// is playing. A request sees the block mixed just before it, and its own silence adds nothing.
TEST_F(MixerTest, ASampleRequestSeesTheSpectrumOfTheLatestBlock) {
    std::vector<float> levels;
    GeneratedSound meter;
    meter.setSampleHandler([&](SampleRequest& request) {
        for (int i = 0; i < 4096; ++i) request.writeFloat(0);
        const auto s = Mixer::get().computeSpectrum();
        float sum = 0;
        for (std::size_t i = 0; i < Mixer::kBands; ++i) sum += s[i];
        levels.push_back(sum);
    });
    meter.play();
    advanceToBlock(2);
    tone(1000, bandHz(30), 0.7, 0, 0).play();
    advanceToBlock(4);
    ASSERT_EQ(levels.size(), 4u);
    EXPECT_EQ(levels[0], 0);
    EXPECT_EQ(levels[1], 0);
    EXPECT_EQ(levels[2], 0) << "the tone is first mixed in the block after this request";
    EXPECT_GT(levels[3], 0.7);
}

// Requests come once per block while each supplies one block, less often when they supply
// more, always at exact block times, and a request supplying less than 2048 frames is the last.
TEST_F(MixerTest, SampleRequestsKeepTheCadenceOfWhatTheySupply) {
    struct Case { const char* name; std::function<std::size_t(int)> frames; std::vector<int> requestBlocks; int endBlock; };
    const Case cases[] = {
        {"one block each", [](int) { return std::size_t{2048}; }, {1, 2, 3, 4, 5, 6, 7, 8}, 0},
        {"four blocks each", [](int) { return std::size_t{8192}; }, {1, 5}, 0},
        {"too many is cut at 8192", [](int) { return std::size_t{20000}; }, {1, 5}, 0},
        {"short third request", [](int n) { return n < 3 ? std::size_t{2048} : std::size_t{1000}; }, {1, 2, 3}, 3},
        {"nothing at all", [](int) { return std::size_t{0}; }, {1}, 1},
        {"2048 then 3000", [](int n) { return n == 1 ? std::size_t{2048} : std::size_t{3000}; }, {1, 2, 3, 4, 6, 7}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Generator gen(c.frames, 0.25f);
        auto channel = gen.sound.play();
        int endedAt = 0;
        onComplete(*channel, [&] { endedAt = static_cast<int>(std::lround(since() / Mixer::kBlockMs)); });
        advanceToBlock(8);
        std::vector<int> blocks;
        for (double t : gen.times) blocks.push_back(static_cast<int>(std::lround(t / Mixer::kBlockMs)));
        EXPECT_EQ(blocks, c.requestBlocks);
        for (double t : gen.times) EXPECT_NEAR(t, std::lround(t / Mixer::kBlockMs) * Mixer::kBlockMs, 1e-6);
        EXPECT_EQ(endedAt, c.endBlock);
        EXPECT_EQ(channel->playing(), c.endBlock == 0);
        TearDown();
    }
}

TEST_F(MixerTest, ShortSupplyPlaysOutBeforeTheEnd) {
    Generator gen([](int n) { return n == 1 ? std::size_t{2048} : std::size_t{500}; }, 0.5f);
    auto channel = gen.sound.play();
    bool ended = false;
    onComplete(*channel, [&] { ended = true; });
    advanceToBlock(2);
    EXPECT_TRUE(ended);
    EXPECT_NEAR(channel->position(), 2548 * kFrameMs, 1e-9);
    EXPECT_EQ(gen.positions, (std::vector<std::size_t>{0, 2048}));
    EXPECT_EQ(Mixer::get().playingCount(), 0u);
}

TEST_F(MixerTest, AHandlerSetWhilePlayingTakesOverAndNoHandlerEnds) {
    Generator first([](int) { return std::size_t{2048}; });
    auto channel = first.sound.play();
    advanceToBlock(2);
    int second = 0;
    first.sound.setSampleHandler([&](SampleRequest& r) { ++second; for (int i = 0; i < 2048; ++i) r.write(0, 0); });
    advanceToBlock(4);
    EXPECT_EQ(first.times.size(), 2u);
    EXPECT_EQ(second, 2);
    first.sound.clearSampleHandler();
    EXPECT_FALSE(first.sound.hasSampleHandler());
    advanceToBlock(5);
    EXPECT_FALSE(channel->playing());
}

TEST_F(MixerTest, StopAllSilencesEverythingWithoutEndCalls) {
    int ends = 0;
    std::vector<std::shared_ptr<SoundChannel>> channels;
    for (int i = 0; i < 3; ++i) channels.push_back(tone(500, 440, 0.5, 440, 0.5).play(i * 100.0));
    Generator gen([](int) { return std::size_t{2048}; }, 0.5f);
    channels.push_back(gen.sound.play());
    for (auto& ch : channels) onComplete(*ch, [&] { ++ends; });
    advanceToBlock(2);
    EXPECT_EQ(Mixer::get().playingCount(), 4u);

    Mixer::get().stopAll();
    EXPECT_EQ(Mixer::get().playingCount(), 0u);
    for (auto& ch : channels) {
        EXPECT_FALSE(ch->playing());
        EXPECT_EQ(ch->leftPeak(), 0);
    }
    advanceToBlock(20);
    EXPECT_EQ(ends, 0);
    EXPECT_EQ(gen.times.size(), 2u);
    const auto s = Mixer::get().computeSpectrum();
    EXPECT_TRUE(std::all_of(s.begin(), s.end(), [](float v) { return v == 0; }));
}

// A channel nobody holds plays to its end; the end call may start the next sound.
TEST_F(MixerTest, AnUnheldChannelPlaysOnAndItsEndCanChainTheNext) {
    std::vector<double> ends;
    const Sound beep = tone(100, 440, 0.5, 440, 0.5);  // 4410 frames: ends in block 3
    std::function<void()> again = [&] {
        ends.push_back(since());
        if (ends.size() < 3) onComplete(*beep.play(), again);
    };
    onComplete(*beep.play(), again);
    advanceToBlock(12);
    ASSERT_EQ(ends.size(), 3u);
    EXPECT_NEAR(ends[0], 3 * Mixer::kBlockMs, 1e-6);
    EXPECT_NEAR(ends[1], 6 * Mixer::kBlockMs, 1e-6);
    EXPECT_NEAR(ends[2], 9 * Mixer::kBlockMs, 1e-6);
}

// Module ids here are this test's own, fresh on every run: a stopped module stays stopped
// for the process.
TEST_F(MixerTest, ChannelsBelongToTheirModuleAndDieWithIt) {
    static ModuleId lastUsed = 9100;
    const ModuleId kModule = ++lastUsed, kOther = ++lastUsed;
    std::vector<ModuleId> scopes;
    std::shared_ptr<SoundChannel> mine, theirs, meter;
    Generator gen([](int) { return std::size_t{2048}; });
    {
        ModuleScope scope(kModule);
        mine = tone(100, 440, 0.5, 440, 0.5).play();
        onComplete(*mine, [&] { scopes.push_back(999); });
        meter = gen.sound.play();
    }
    {
        ModuleScope scope(kOther);
        theirs = tone(100, 440, 0.5, 440, 0.5).play();
        onComplete(*theirs, [&] { scopes.push_back(ModuleScope::current()); });
    }
    gen.sound.setSampleHandler([&](SampleRequest& r) {
        scopes.push_back(ModuleScope::current());
        for (int i = 0; i < 2048; ++i) r.write(0, 0);
    });

    advanceToBlock(1);
    ModuleScope::stopModule(kModule);
    EXPECT_FALSE(mine->playing());
    EXPECT_FALSE(meter->playing());
    EXPECT_TRUE(theirs->playing());
    advanceToBlock(6);
    EXPECT_EQ(scopes, (std::vector<ModuleId>{kModule, kOther}));

    ModuleScope scope(kModule);
    EXPECT_FALSE(tone(100, 440, 0.5, 440, 0.5).play()->playing()) << "a stopped module plays nothing";
}

TEST_F(MixerTest, FailingHandlersAreTracedAndTheMixerGoesOn) {
    std::vector<std::string> lines;
    auto previous = setTraceSink([&](std::string_view line) { lines.emplace_back(line); });
    GeneratedSound broken;
    broken.setSampleHandler([](SampleRequest& r) {
        r.write(0.5f, 0.5f);
        throw std::runtime_error("no data");
    });
    auto generated = broken.play();
    auto recorded = tone(50, 440, 0.5, 440, 0.5).play();
    onComplete(*recorded, [] { throw std::runtime_error("bad end"); });
    auto after = tone(1000, 440, 0.5, 440, 0.5).play();
    advanceToBlock(3);
    setTraceSink(previous);
    EXPECT_FALSE(generated->playing()) << "a failed request counts as a short one";
    EXPECT_FALSE(recorded->playing());
    EXPECT_TRUE(after->playing());
    EXPECT_NEAR(after->leftPeak(), 0.5, 0.01);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("no data"), std::string::npos);
    EXPECT_NE(lines[1].find("bad end"), std::string::npos);
}

// With nothing playing the null device rests; the next sound wakes it, one block on, on
// whichever clock is in use by then (a test may have installed a fresh one).
TEST_F(MixerTest, TheNullDeviceRestsAndWakesOnTheClockInUse) {
    tone(10, 440, 0.5, 440, 0.5).play();
    advanceToBlock(5);
    clock_->advance(17.25);

    Generator late([](int) { return std::size_t{2048}; });
    late.sound.play();
    clock_->advance(3 * Mixer::kBlockMs + 1e-6);
    ASSERT_EQ(late.times.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(late.times[i], (i + 1) * Mixer::kBlockMs, 1e-6);
    Mixer::get().stopAll();

    Clock::use(std::make_unique<VirtualClock>());
    auto& fresh = dynamic_cast<VirtualClock&>(Clock::get());
    Generator again([](int) { return std::size_t{2048}; });
    again.sound.play();
    fresh.advance(2 * Mixer::kBlockMs + 1e-6);
    EXPECT_EQ(again.times.size(), 2u);
}

// With SDL's dummy driver the device is real enough: the clock's poller keeps about three
// blocks queued ahead. A driver that cannot start falls back to the dummy one.
TEST_F(MixerTest, AudioDeviceIsToppedUpFromTheClock) {
    for (const char* driver : {"dummy", "no-such-driver"}) {
        SCOPED_TRACE(driver);
        ::setenv("SDL_AUDIODRIVER", driver, 1);
        Generator gen([](int) { return std::size_t{2048}; });
        gen.sound.play();
        ASSERT_TRUE(Mixer::get().openAudioDevice());
        Clock::get().runDue();
        EXPECT_GE(gen.times.size(), 3u);
        EXPECT_LE(gen.times.size(), 5u);
        Mixer::get().closeDevice();
        const auto before = gen.times.size();
        Clock::get().runDue();
        EXPECT_EQ(gen.times.size(), before);
        Mixer::get().stopAll();
    }
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
}

}  // namespace
}  // namespace tq::test
