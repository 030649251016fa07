#pragma once
// Internal to platform/sound: the state behind the public handles, shared with the mixer.
#include "platform/module/ModuleScope.h"
#include "platform/sound/GeneratedSound.h"
#include "platform/sound/Sound.h"
#include "platform/sound/SoundChannel.h"
#include "platform/sound/SoundData.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace tq {

namespace detail {

struct GeneratorState {
    GeneratedSound::SampleHandler handler;
};

struct ChannelState {
    enum class Phase { Idle, Playing, Stopped, Ended };
    Phase phase = Phase::Idle;
    ModuleId module = kShellModule;
    float volume = 1;
    float leftPeak = 0;
    float rightPeak = 0;
    std::size_t startFrame = 0;   // where in the sound playing began
    std::size_t framesMixed = 0;  // frames mixed since then

    // A recording, played from startFrame: its data and, when it is coded, the reader
    // decoding it block by block.
    std::shared_ptr<const SoundData> sound;
    std::unique_ptr<CodedReader> reader;

    // A generated sound: its handler, the samples it supplied and not yet mixed, and
    // whether its last request came up short, so no more will be asked for.
    std::shared_ptr<detail::GeneratorState> generator;
    std::vector<float> pending;
    std::size_t pendingRead = 0;  // values of pending already mixed
    std::size_t supplied = 0;     // frames supplied over all requests
    bool lastSupplied = false;
};

}  // namespace detail

struct SoundAccess {
    static std::shared_ptr<SoundChannel> makeChannel(std::shared_ptr<detail::ChannelState> state) {
        auto channel = std::make_shared<SoundChannel>();
        channel->state_ = std::move(state);
        return channel;
    }
    static detail::ChannelState& state(SoundChannel& channel) { return *channel.state_; }
    static SampleRequest makeRequest(std::size_t position) { return SampleRequest(position); }
    static std::vector<float>& values(SampleRequest& request) { return request.values_; }
    static const std::shared_ptr<detail::GeneratorState>& state(const GeneratedSound& sound) { return sound.state_; }
    static const std::vector<float>& samples(const Sound& sound) { return sound.data_->pcm; }

    // Marks the channel playing, in the module running now, and hands it to the mixer.
    static std::shared_ptr<SoundChannel> start(std::shared_ptr<detail::ChannelState> state, double volume);
};

}  // namespace tq
