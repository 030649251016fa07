/*
 * Checks how WAV bytes become a Sound: length, levels, exact samples, and the refusal of input
 * that is no WAV. Input is built in memory by makeWav, so each expected value follows from the
 * numbers fed in. The format test also plays the result through the mixer on the fixture's virtual
 * clock and reads the channel's peaks; the plain tests need neither clock nor device.
 */
#include "platform/sound/Sound.h"
#include "platform/sound/SoundAccess.h"
#include "platform/sound/SoundChannel.h"
#include "tests/platform/sound/SoundFixture.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace tq::test {
namespace {

struct WavCase {
    const char* name;
    int rate, channels, format, bits;
};

// Half a second of a constant 0.5 on the left and -0.25 on the right (mono: 0.5), in the
// formats recordings come in; after conversion the length and the levels must survive.
TEST_F(MixerTest, WavBytesOfEveryCommonFormatDecodeToTheirLengthAndLevels) {
    const WavCase cases[] = {
        {"pcm16 mono 22050", 22050, 1, 1, 16},
        {"pcm16 stereo 44100", 44100, 2, 1, 16},
        {"pcm8 mono 11025", 11025, 1, 1, 8},
        {"float stereo 48000", 48000, 2, 3, 32},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<float> values;
        // The halving drops a fraction: 11025 Hz gives 5512 frames, or 499.95 ms, which the 2 ms
        // tolerance below absorbs.
        for (int i = 0; i < c.rate / 2; ++i) {
            values.push_back(0.5f);
            if (c.channels == 2) values.push_back(-0.25f);
        }
        std::string error;
        auto sound = Sound::fromWav(makeWav(c.rate, c.channels, c.format, c.bits, values), &error);
        ASSERT_TRUE(sound) << error;
        EXPECT_NEAR(sound->length(), 500.0, 2.0);

        auto channel = sound->play(100);
        // Peaks stay 0 until a block is mixed, so the clock goes just past one block.
        clock_->advance(Mixer::kBlockMs + 0.001);
        EXPECT_NEAR(channel->leftPeak(), 0.5, 0.02);
        // A peak is a magnitude, so -0.25 reads as 0.25; mono plays on both sides.
        EXPECT_NEAR(channel->rightPeak(), c.channels == 2 ? 0.25 : 0.5, 0.02);
        // SetUp runs once for the whole loop, so each case must silence its own channel.
        channel->stop();
    }
}

// Plain PCM at the mixer's rate is converted without SDL; a chunk after the data sends the same
// samples through SDL's conversion, and the two must agree to the last bit.
TEST(Sound, PlainPcmAtTheMixersRateDecodesAsSdlDoes) {
    const WavCase cases[] = {
        {"pcm16 mono", 44100, 1, 1, 16},
        {"pcm16 stereo", 44100, 2, 1, 16},
        {"pcm8 mono", 44100, 1, 1, 8},
        {"pcm8 stereo", 44100, 2, 1, 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<float> values;
        // Two ramps from -1 to 1 inclusive. As 4099 is odd, each stereo side gets every step: the
        // left takes the even ones first, then the odd ones.
        for (int i = 0; i < 2 * 4099; ++i) values.push_back(static_cast<float>(i % 4099) / 2049.0f - 1.0f);
        const auto plain = makeWav(c.rate, c.channels, c.format, c.bits, values);
        auto withList = plain;
        for (std::uint8_t b : std::initializer_list<std::uint8_t>{'L', 'I', 'S', 'T', 4, 0, 0, 0, 'I', 'N', 'F', 'O'}) withList.push_back(b);
        // The RIFF size leaves out its own 8-byte header and must now cover the 12 added bytes.
        const std::uint32_t riff = static_cast<std::uint32_t>(withList.size() - 8);
        for (int i = 0; i < 4; ++i) withList[4 + i] = static_cast<std::uint8_t>(riff >> (8 * i));

        auto direct = Sound::fromWav(plain), bySdl = Sound::fromWav(withList);
        ASSERT_TRUE(direct && bySdl);
        EXPECT_EQ(direct->frames(), values.size() / c.channels);
        EXPECT_EQ(SoundAccess::samples(*direct), SoundAccess::samples(*bySdl));
    }
}

TEST(Sound, BytesThatAreNoWavGiveNothingAndAReason) {
    const std::vector<std::vector<std::uint8_t>> bad = {
        {},
        {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'},
        std::vector<std::uint8_t>(200, 0x7f),
    };
    for (const auto& bytes : bad) {
        // Fresh for each case, so an earlier reason cannot pass for this one.
        std::string error;
        EXPECT_FALSE(Sound::fromWav(bytes, &error));
        EXPECT_FALSE(error.empty());
    }
    std::string error;
    EXPECT_FALSE(Sound::fromWavFile("/nonexistent/none.wav", &error));
    EXPECT_FALSE(error.empty());
}

TEST(Sound, FileAndBytesGiveTheSameSound) {
    const auto bytes = makeWav(44100, 1, 1, 16, std::vector<float>(4410, 0.1f));
    const auto path = std::filesystem::temp_directory_path() / ("tq-sound-" + std::to_string(::getpid()) + ".wav");
    // The temporary stream closes at the end of this statement, so the bytes are on file before
    // they are read back.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    auto fromFile = Sound::fromWavFile(path);
    // Removed before the assertions, since a failed ASSERT returns at once and would leave the
    // file behind.
    std::filesystem::remove(path);
    ASSERT_TRUE(fromFile);
    EXPECT_EQ(fromFile->frames(), 4410u);
    EXPECT_DOUBLE_EQ(fromFile->length(), 100.0);
}

TEST(Sound, AnIdleChannelStopsAndReadsZero) {
    // Never given a sound: stopping it must be harmless.
    SoundChannel idle;
    idle.stop();
    EXPECT_FALSE(idle.playing());
    EXPECT_EQ(idle.leftPeak(), 0);
    EXPECT_EQ(idle.rightPeak(), 0);
    EXPECT_EQ(idle.position(), 0);
}

}  // namespace
}  // namespace tq::test
