#pragma once
#include <functional>
#include <memory>

namespace tq {

namespace detail {
struct ChannelState;
}

// One playing of a sound. A default-made channel is idle: stopping it and reading its peaks
// work, and it never completes. The mixer keeps a playing channel alive until it ends or
// is stopped, whether or not anyone else holds it.
class SoundChannel {
public:
    SoundChannel();
    ~SoundChannel();
    SoundChannel(const SoundChannel&) = delete;
    SoundChannel& operator=(const SoundChannel&) = delete;

    // Stops at once, without the end-of-sound call. Stopping an idle, ended or stopped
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

    // "soundComplete": called once when the sound has played to its end (never after stop),
    // inside the module scope the channel was played in, and never for a stopped module.
    void setOnComplete(std::function<void()> fn);

private:
    friend struct SoundAccess;
    std::shared_ptr<detail::ChannelState> state_;
};

}  // namespace tq
