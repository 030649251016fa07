/*
 * Collects the samples a handler writes and starts channels that share one generator state with
 * the sound, so a handler set or cleared later counts from a playing channel's next request.
 */
#include "platform/sound/GeneratedSound.h"

#include "platform/sound/SoundAccess.h"
#include "platform/module/ModuleCode.h"

namespace tq {

void SampleRequest::writeFloat(float value) {
    // Counts single values, not frames: the limit is 2 * 8192 = 16384 floats.
    if (values_.size() < 2 * kMaxFrames) values_.push_back(value);
}

void SampleRequest::write(float left, float right) {
    writeFloat(left);
    writeFloat(right);
}

// A left value still without its right is not counted: 5 values give 2 frames.
std::size_t SampleRequest::frames() const { return values_.size() / 2; }

GeneratedSound::GeneratedSound() : state_(std::make_shared<detail::GeneratorState>()) {}

void GeneratedSound::setSampleHandler(SampleHandler handler) { state_->handler = ModuleCode::keep(std::move(handler)); }

void GeneratedSound::clearSampleHandler() { state_->handler = nullptr; }

bool GeneratedSound::hasSampleHandler() const { return static_cast<bool>(state_->handler); }

std::shared_ptr<SoundChannel> GeneratedSound::play(double volume) const {
    auto state = std::make_shared<detail::ChannelState>();
    state->generator = state_;
    return SoundAccess::start(std::move(state), volume);
}

}  // namespace tq
