/*
 * Lets a channel's holder stop it, set its volume and read its progress through one ChannelState,
 * which the mixer shares.
 */
#include "platform/sound/SoundChannel.h"

#include "platform/sound/Mixer.h"
#include "platform/sound/SoundAccess.h"

#include <algorithm>
#include <cmath>

namespace tq {

SoundChannel::SoundChannel() : state_(std::make_shared<detail::ChannelState>()) {}
SoundChannel::~SoundChannel() = default;

void SoundChannel::stop() {
    if (state_->phase != detail::ChannelState::Phase::Playing) return;
    // The mixer drops stopped channels before its next block.
    state_->phase = detail::ChannelState::Phase::Stopped;
    state_->leftPeak = state_->rightPeak = 0;
    // Only the decoder is dropped; framesMixed stays, so position() still answers after a stop.
    state_->reader.reset();
}

bool SoundChannel::playing() const { return state_->phase == detail::ChannelState::Phase::Playing; }

double SoundChannel::position() const {
    // At a kRate of 44100, starting at frame 44100 with 22050 frames mixed gives 1500 ms.
    return static_cast<double>(state_->startFrame + state_->framesMixed) * 1000.0 / Mixer::kRate;
}

double SoundChannel::leftPeak() const { return state_->leftPeak; }
double SoundChannel::rightPeak() const { return state_->rightPeak; }

double SoundChannel::volume() const { return state_->volume; }

void SoundChannel::setVolume(double volume) {
    // NaN and either infinity become 0; std::clamp alone would let NaN through.
    state_->volume = std::isfinite(volume) ? static_cast<float>(std::clamp(volume, 0.0, 1.0)) : 0.0f;
}

}  // namespace tq
