#pragma once
// Test sounds made on the spot: WAV bytes with a minimal header, and tones at the mixer's rate.
#include "platform/sound/Mixer.h"
#include "platform/sound/Sound.h"
#include "platform/time/Clock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <numbers>
#include <vector>

namespace tq::test {

// PCM (format 1, 8 or 16 bits) or float (format 3, 32 bits) WAV of the given interleaved values.
inline std::vector<std::uint8_t> makeWav(int rate, int channels, int format, int bits,
                                         const std::vector<float>& values) {
    std::vector<std::uint8_t> data;
    for (float v : values) {
        if (format == 3) {
            std::uint8_t b[4];
            std::memcpy(b, &v, 4);
            data.insert(data.end(), b, b + 4);
        } else if (bits == 16) {
            const auto s = static_cast<std::int16_t>(std::lround(v * 32767));
            data.push_back(static_cast<std::uint8_t>(s & 0xff));
            data.push_back(static_cast<std::uint8_t>((s >> 8) & 0xff));
        } else {
            data.push_back(static_cast<std::uint8_t>(std::lround(128 + v * 127)));
        }
    }
    std::vector<std::uint8_t> out;
    out.reserve(44 + data.size());
    // Byte by byte: g++ 12 misreads a range insert from a char pointer as an overflow.
    auto text = [&](const char* s) { for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(s[i])); };
    auto u32 = [&](std::uint32_t v) { for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i))); };
    auto u16 = [&](std::uint16_t v) { out.push_back(v & 0xff); out.push_back(v >> 8); };
    const int blockAlign = channels * bits / 8;
    text("RIFF"); u32(36 + static_cast<std::uint32_t>(data.size())); text("WAVE");
    text("fmt "); u32(16); u16(static_cast<std::uint16_t>(format)); u16(static_cast<std::uint16_t>(channels));
    u32(static_cast<std::uint32_t>(rate)); u32(static_cast<std::uint32_t>(rate * blockAlign));
    u16(static_cast<std::uint16_t>(blockAlign)); u16(static_cast<std::uint16_t>(bits));
    text("data"); u32(static_cast<std::uint32_t>(data.size()));
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

// A stereo sine per side at the mixer's rate; frequency 0 with an amplitude is a constant level.
inline Sound tone(double ms, double leftHz, double leftAmp, double rightHz, double rightAmp) {
    const auto frames = static_cast<std::size_t>(std::llround(ms * Mixer::kRate / 1000.0));
    std::vector<float> v(2 * frames);
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / Mixer::kRate;
        v[2 * i] = static_cast<float>(leftAmp * (leftHz > 0 ? std::sin(2 * std::numbers::pi * leftHz * t) : 1.0));
        v[2 * i + 1] = static_cast<float>(rightAmp * (rightHz > 0 ? std::sin(2 * std::numbers::pi * rightHz * t) : 1.0));
    }
    return Sound(std::move(v));
}

// The centre frequency of a spectrum band.
inline double bandHz(int band) { return band * static_cast<double>(Mixer::kRate) / (2 * Mixer::kBands); }

// The process's virtual clock with the mixer's null device started now, nothing playing.
// Times in the tests count from that start (since()).
class MixerTest : public ::testing::Test {
protected:
    void SetUp() override {
        clock_ = dynamic_cast<VirtualClock*>(&Clock::get());
        ASSERT_NE(clock_, nullptr);
        Mixer::get().stopAll();
        Mixer::get().useNullDevice();
        start_ = clock_->now();
    }
    void TearDown() override { Mixer::get().stopAll(); }

    double since() const { return clock_->now() - start_; }
    // Advances to just after the n-th block from the start has been taken.
    void advanceToBlock(int n) { clock_->advance(n * Mixer::kBlockMs + 1e-6 - since()); }

    VirtualClock* clock_ = nullptr;
    double start_ = 0;
};

}  // namespace tq::test
