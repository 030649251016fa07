// Ogg Vorbis recordings: kept coded, decoded as they play, and started at the exact sample of
// the original they were coded from.
#include "platform/sound/Sound.h"
#include "platform/sound/SoundChannel.h"
#include "tests/platform/sound/SoundFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace tq::test {
namespace {

const std::filesystem::path kCoded = TQ_CODED_SOUNDS;

std::vector<std::uint8_t> bytesOf(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A 16-bit PCM WAV's samples as they stand (interleaved), with its rate and channels.
struct Original {
    int rate = 0, channels = 0;
    std::vector<float> values;
    std::size_t frames() const { return channels ? values.size() / static_cast<std::size_t>(channels) : 0; }
    float at(std::int64_t frame, int side) const {
        if (frame < 0 || static_cast<std::size_t>(frame) >= frames()) return 0;
        return values[static_cast<std::size_t>(frame) * static_cast<std::size_t>(channels) + static_cast<std::size_t>(std::min(side, channels - 1))];
    }
};

Original readOriginal(const std::filesystem::path& path) {
    const auto b = bytesOf(path);
    auto u32 = [&](std::size_t at) { return std::uint32_t(b[at]) | std::uint32_t(b[at + 1]) << 8 | std::uint32_t(b[at + 2]) << 16 | std::uint32_t(b[at + 3]) << 24; };
    Original o;
    for (std::size_t at = 12; at + 8 <= b.size();) {
        const std::uint32_t size = u32(at + 4);
        if (std::equal(b.begin() + at, b.begin() + at + 4, "fmt ")) {
            o.channels = b[at + 10];
            o.rate = static_cast<int>(u32(at + 12));
        } else if (std::equal(b.begin() + at, b.begin() + at + 4, "data")) {
            for (std::size_t i = at + 8; i + 1 < at + 8 + size && i + 1 < b.size(); i += 2)
                o.values.push_back(static_cast<float>(static_cast<std::int16_t>(b[i] | b[i + 1] << 8)) / 32768.0f);
        }
        at += 8 + size + (size & 1);
    }
    return o;
}

Sound load(const std::string& name) {
    std::string error;
    auto sound = Sound::fromFile(kCoded / name, &error);
    EXPECT_TRUE(sound) << name << ": " << error;
    return sound ? *sound : Sound();
}

struct Fixture {
    const char* name;
    int step;  // mixer frames per source frame
};
const Fixture kFixtures[] = {{"mono22", 2}, {"stereo44", 1}};

// Mean squared difference between what a channel started at mixer frame `start` plays and the
// original, on the frames that are source frames, with the original shifted by `lag` frames.
double misfit(const std::vector<float>& played, const Original& o, std::size_t start, int step, int lag) {
    double sum = 0;
    int n = 0;
    for (std::size_t i = 0; i < played.size() / 2; ++i) {
        if ((start + i) % static_cast<std::size_t>(step) != 0) continue;
        const auto frame = static_cast<std::int64_t>((start + i) / static_cast<std::size_t>(step)) + lag;
        for (int side = 0; side < 2; ++side) {
            const double d = played[2 * i + static_cast<std::size_t>(side)] - o.at(frame, side);
            sum += d * d;
            ++n;
        }
    }
    return n ? sum / n : 0;
}

// At every offset, including odd mixer frames between two source frames and the very start (the
// codec's own lead-in), the first samples played are the original's from that sample: nearer
// to them than to the original a frame earlier or later.
TEST(CodedSound, StartsAtTheExactSampleOfTheOriginalAtEveryOffset) {
    for (const auto& f : kFixtures) {
        SCOPED_TRACE(f.name);
        const Sound sound = load(std::string(f.name) + ".ogg");
        const Original original = readOriginal(kCoded / (std::string(f.name) + ".wav"));
        ASSERT_GT(original.frames(), 0u);
        EXPECT_TRUE(sound.coded());
        EXPECT_EQ(sound.heldBytes(), bytesOf(kCoded / (std::string(f.name) + ".ogg")).size());
        EXPECT_EQ(sound.frames(), original.frames() * static_cast<std::size_t>(f.step));
        for (double ms : {0.0, 0.3, 100.0, 200.0, 517.3, 1000.0}) {
            SCOPED_TRACE(ms);
            const auto start = static_cast<std::size_t>(std::llround(ms * Mixer::kRate / 1000.0));
            const auto played = sound.render(start, 256);
            const double at = misfit(played, original, start, f.step, 0);
            EXPECT_LT(at, 3e-4);
            for (int lag : {-2, -1, 1, 2}) EXPECT_GT(misfit(played, original, start, f.step, lag), 4 * at) << lag;
        }
    }
}

// Decoding from an offset gives exactly what decoding from the start gives there, also where
// the reader lets go of what it decoded before; past the end there is silence.
TEST(CodedSound, FromAnOffsetItPlaysWhatItPlaysThroughFromTheStart) {
    for (const auto& f : kFixtures) {
        SCOPED_TRACE(f.name);
        const Sound sound = load(std::string(f.name) + ".ogg");
        const auto whole = sound.render(0, sound.frames() + 100);
        for (std::size_t start : {std::size_t{1}, std::size_t{4409}, std::size_t{8192}, std::size_t{30001}, sound.frames() - 3}) {
            SCOPED_TRACE(start);
            const auto part = sound.render(start, sound.frames() + 100 - start);
            ASSERT_EQ(part.size(), whole.size() - 2 * start);
            std::size_t differ = 0;
            for (std::size_t i = 0; i < part.size(); ++i) differ += std::abs(part[i] - whole[2 * start + i]) > 1e-6f;
            EXPECT_EQ(differ, 0u);
        }
        EXPECT_TRUE(std::all_of(whole.end() - 200, whole.end(), [](float v) { return v == 0; }));
    }
}

// The mixer decodes a coded channel block by block as it mixes: the blocks are what the sound
// renders from the channel's start, and it ends on the block of its last frame.
TEST_F(MixerTest, ACodedSoundIsDecodedBlockByBlockAsItMixes) {
    const Sound sound = load("mono22.ogg");
    Mixer::get().closeDevice();
    const double offsetMs = 250;
    const auto start = static_cast<std::size_t>(std::llround(offsetMs * Mixer::kRate / 1000.0));
    auto channel = sound.play(offsetMs);
    int completes = 0;
    channel->addEventListener(SoundChannel::SOUND_COMPLETE, [&](Event&) { ++completes; });
    std::vector<float> mixed, block(2 * Mixer::kBlockFrames);
    while (channel->playing()) {
        Mixer::get().mix(block);
        mixed.insert(mixed.end(), block.begin(), block.end());
    }
    EXPECT_EQ(completes, 1);
    const std::size_t frames = sound.frames() - start;
    EXPECT_EQ(mixed.size() / 2, (frames + Mixer::kBlockFrames - 1) / Mixer::kBlockFrames * Mixer::kBlockFrames);
    const auto expected = sound.render(start, mixed.size() / 2);
    EXPECT_EQ(mixed, expected);
    Mixer::get().useNullDevice();
}

// Damaged or foreign bytes: refused with a reason when the stream cannot be opened; a stream
// damaged inside plays out to its length without a fault, silent where it cannot be read.
TEST_F(MixerTest, DamagedCodedBytesAreRefusedOrPlaySilentlyWhereDamaged) {
    const auto good = bytesOf(kCoded / "mono22.ogg");
    ASSERT_GT(good.size(), 4000u);
    std::vector<std::uint8_t> oggsOnly = {'O', 'g', 'g', 'S'};
    oggsOnly.resize(300, 0);
    const std::vector<std::vector<std::uint8_t>> refused = {
        oggsOnly,
        std::vector<std::uint8_t>(good.begin(), good.begin() + 60),
    };
    for (const auto& bytes : refused) {
        std::string error;
        EXPECT_FALSE(Sound::fromBytes(bytes, &error));
        EXPECT_FALSE(error.empty());
    }

    // The page before the last (the last holds the length) is damaged halfway.
    const auto stereo = bytesOf(kCoded / "stereo44.ogg");
    std::vector<std::size_t> pages;
    for (std::size_t i = 0; i + 4 <= stereo.size(); ++i)
        if (std::equal(stereo.begin() + static_cast<std::ptrdiff_t>(i), stereo.begin() + static_cast<std::ptrdiff_t>(i) + 4, "OggS")) pages.push_back(i);
    ASSERT_GE(pages.size(), 4u);
    auto damaged = stereo;
    const std::size_t from = (pages[pages.size() - 2] + pages.back()) / 2;
    for (std::size_t i = from; i < from + 100; ++i) damaged[i] ^= 0x5a;
    std::string error;
    auto sound = Sound::fromBytes(damaged, &error);
    ASSERT_TRUE(sound) << error;
    EXPECT_GT(sound->frames(), 0u);
    Mixer::get().closeDevice();
    auto channel = sound->play();
    std::vector<float> block(2 * Mixer::kBlockFrames);
    std::size_t blocks = 0;
    while (channel->playing() && blocks < 1000) {
        Mixer::get().mix(block);
        ++blocks;
        EXPECT_TRUE(std::all_of(block.begin(), block.end(), [](float v) { return std::isfinite(v) && std::abs(v) <= 1; }));
    }
    EXPECT_EQ(blocks, (sound->frames() + Mixer::kBlockFrames - 1) / Mixer::kBlockFrames);
    Mixer::get().useNullDevice();
}

}  // namespace
}  // namespace tq::test
