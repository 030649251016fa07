#include "src/Zuidong.h"

#include "platform/sound/Mixer.h"

namespace {
// The mixer's spectrum reads 1 for a full-scale sine on one band; spoken narration spreads over
// many bands at a fraction of that. This scale brings narration peaks to the mouth's widest
// frames (about level 0.9, frame 23).
constexpr double kSpectrumScale = 8;
}  // namespace

tq::GeneratedSound& Zuidong::mySound() {
    static tq::GeneratedSound sound;
    return sound;
}

std::shared_ptr<tq::SoundChannel>& Zuidong::myChannel() {
    static auto channel = std::make_shared<tq::SoundChannel>();
    return channel;
}

void Zuidong::play() {
    mySound().clearSampleHandler();
    mySound().setSampleHandler(&Zuidong::sample);
    stop();
    myChannel() = mySound().play();
    type = true;
}

void Zuidong::stop() {
    if (myChannel()) myChannel()->stop();
    type = false;
}

void Zuidong::sample(tq::SampleRequest& request) {
    for (std::size_t i = 0; i < tq::SampleRequest::kMinFrames; ++i) request.write(0.f, 0.f);
    leftPeak = 0;
    rightPeak = 0;
    const auto spectrum = tq::Mixer::get().computeSpectrum();
    constexpr std::size_t bands = tq::Mixer::kBands;
    for (std::size_t i = 0; i < bands; ++i) leftPeak += spectrum[i];
    for (std::size_t i = 0; i < 16; ++i) rightPeak += spectrum[bands + i];
    leftPeak *= kSpectrumScale / 25;
    rightPeak *= kSpectrumScale / 25;
}
