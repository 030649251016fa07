#pragma once
#include <memory>

#include "platform/display/EventDispatcher.h"

namespace tq {

namespace detail {
struct ChannelState;
}

// One playing of a sound. A default-made channel is idle: stopping it and reading its peaks
// work, and it never completes. The mixer keeps a playing channel alive until it ends or
// is stopped, whether or not anyone else holds it.
//
// Event "soundComplete" (SOUND_COMPLETE): sent once when the sound has played to its end,
// never after a stop, and never once the module that played it has been stopped.
class SoundChannel : public EventDispatcher {
public:
    static constexpr const char* SOUND_COMPLETE = "soundComplete";

    SoundChannel();
    ~SoundChannel() override;

    // Stops at once, without "soundComplete". Stopping an idle, ended or stopped
    // channel does nothing.
    void stop();
    bool playing() const;

    // Milliseconds into the sound of the samples mixed so far; kept after a stop.
    double position() const;

    // Peak level (0..1, after volume) of the samples most recently mixed for this channel;
    // 0 while it has not started and once it has stopped or ended.
    double leftPeak() const;
    double rightPeak() const;

    double volume() const;
    // Takes effect from the next mixed block; clamped to 0..1.
    void setVolume(double volume);

private:
    friend struct SoundAccess;
    std::shared_ptr<detail::ChannelState> state_;
};

}  // namespace tq
