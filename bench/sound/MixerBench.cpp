// Mixer cost per second of audio: eight recordings playing at once, and the lesson's case of
// seven recordings plus a silent generated stream that reads the spectrum on every request.
#include "platform/sound/GeneratedSound.h"
#include "platform/sound/Mixer.h"
#include "platform/sound/Sound.h"
#include "platform/sound/SoundChannel.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

namespace {

constexpr int kBlocksPerSecond = (tq::Mixer::kRate + tq::Mixer::kBlockFrames - 1) / tq::Mixer::kBlockFrames;

tq::Sound makeTone(double hz) {
    std::vector<float> v(2 * 10 * tq::Mixer::kRate);  // 10 s
    for (std::size_t i = 0; i < v.size() / 2; ++i) {
        const float s = static_cast<float>(0.1 * std::sin(2 * std::numbers::pi * hz * static_cast<double>(i) / tq::Mixer::kRate));
        v[2 * i] = s;
        v[2 * i + 1] = -s;
    }
    return tq::Sound(std::move(v));
}

void mixSeconds(benchmark::State& state, int recordings, bool meter) {
    auto& mixer = tq::Mixer::get();
    mixer.closeDevice();
    mixer.stopAll();
    std::vector<tq::Sound> sounds;
    std::vector<std::shared_ptr<tq::SoundChannel>> channels;
    for (int i = 0; i < recordings; ++i) sounds.push_back(makeTone(220.0 * (i + 1)));
    tq::GeneratedSound silence;
    float level = 0;
    silence.setSampleHandler([&](tq::SampleRequest& r) {
        for (std::size_t i = 0; i < 2 * tq::SampleRequest::kMinFrames; ++i) r.writeFloat(0);
        const auto s = tq::Mixer::get().computeSpectrum();
        level = 0;
        for (float v : s) level += v;
    });
    if (meter) silence.play();
    std::vector<float> block(2 * tq::Mixer::kBlockFrames);
    for (auto _ : state) {
        for (int b = 0; b < kBlocksPerSecond; ++b) {
            // Keep every recording playing: restart those that ran out.
            channels.resize(sounds.size());
            for (std::size_t i = 0; i < sounds.size(); ++i)
                if (!channels[i] || !channels[i]->playing()) channels[i] = sounds[i].play();
            mixer.mix(block);
        }
        benchmark::DoNotOptimize(block.data());
        benchmark::DoNotOptimize(level);
    }
    state.SetLabel("per second of audio");
    mixer.stopAll();
}

void BM_MixEightRecordings(benchmark::State& state) { mixSeconds(state, 8, false); }
void BM_MixSevenRecordingsAndSpectrumMeter(benchmark::State& state) { mixSeconds(state, 7, true); }

BENCHMARK(BM_MixEightRecordings)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MixSevenRecordingsAndSpectrumMeter)->Unit(benchmark::kMicrosecond);

// A lesson scene's narration as modules carry it (decoded as it plays) beside the same
// narration decoded beforehand: the cost of decoding a second of it while mixing. The mixer is
// left without a device, nothing playing.
tq::Sound narration(benchmark::State& state, bool coded) {
    auto& mixer = tq::Mixer::get();
    mixer.closeDevice();
    mixer.stopAll();
    auto sound = tq::Sound::fromFile(TQ_BENCH_NARRATION);
    if (!sound || sound->frames() == 0) {
        state.SkipWithError("no narration");
        return tq::Sound();
    }
    return coded ? *sound : tq::Sound(sound->render(0, sound->frames()));
}

void mixNarration(benchmark::State& state, bool coded) {
    auto& mixer = tq::Mixer::get();
    const tq::Sound sound = narration(state, coded);
    if (sound.frames() == 0) return;
    std::shared_ptr<tq::SoundChannel> channel;
    std::vector<float> block(2 * tq::Mixer::kBlockFrames);
    for (auto _ : state) {
        for (int b = 0; b < kBlocksPerSecond; ++b) {
            if (!channel || !channel->playing()) channel = sound.play();
            mixer.mix(block);
        }
        benchmark::DoNotOptimize(block.data());
    }
    state.SetLabel("per second of audio");
    mixer.stopAll();
}
void BM_NarrationCoded(benchmark::State& state) { mixNarration(state, true); }
void BM_NarrationDecodedBeforehand(benchmark::State& state) { mixNarration(state, false); }
BENCHMARK(BM_NarrationCoded)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NarrationDecodedBeforehand)->Unit(benchmark::kMicrosecond);

// Starting the narration from an offset (a seek) and mixing its first block.
void startAt(benchmark::State& state, bool coded) {
    auto& mixer = tq::Mixer::get();
    const tq::Sound sound = narration(state, coded);
    if (sound.frames() == 0) return;
    std::vector<float> block(2 * tq::Mixer::kBlockFrames);
    double at = 0;
    for (auto _ : state) {
        at = std::fmod(at + 7919.3, sound.length());
        auto channel = sound.play(at);
        mixer.mix(block);
        channel->stop();
        benchmark::DoNotOptimize(block.data());
    }
    mixer.stopAll();
}
void BM_SeekCoded(benchmark::State& state) { startAt(state, true); }
void BM_SeekDecodedBeforehand(benchmark::State& state) { startAt(state, false); }
BENCHMARK(BM_SeekCoded)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SeekDecodedBeforehand)->Unit(benchmark::kMicrosecond);

}  // namespace
