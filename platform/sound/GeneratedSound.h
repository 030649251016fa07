#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace tq {

class SoundChannel;
namespace detail {
struct GeneratorState;
}

// One request of a generated sound for more samples. The handler writes between 2048 and
// 8192 stereo frames (left and right values interleaved, 44.1 kHz); writing fewer than 2048
// frames ends the sound once they have played. Values past 8192 frames are dropped.
class SampleRequest {
public:
    static constexpr std::size_t kMinFrames = 2048;
    static constexpr std::size_t kMaxFrames = 8192;

    // One value: left and right alternate, starting with left.
    void writeFloat(float value);
    void write(float left, float right);
    // Complete frames written so far.
    std::size_t frames() const;
    // Frames this sound has been given before this request.
    std::size_t position() const { return position_; }

private:
    friend struct SoundAccess;
    explicit SampleRequest(std::size_t position) : position_(position) {}
    std::size_t position_;
    std::vector<float> values_;
};

// A sound whose samples the program supplies on request, while it plays. Copies share the
// same handler, so a channel playing it follows a handler set later.
class GeneratedSound {
public:
    using SampleHandler = std::function<void(SampleRequest&)>;

    GeneratedSound();

    // There is one handler: setting one replaces the one before. Without a handler a request
    // is answered with no samples, which ends the sound.
    void setSampleHandler(SampleHandler handler);
    void clearSampleHandler();
    bool hasSampleHandler() const;

    // Starts the sound; the first request comes with the mixer's next block. The channel
    // belongs to the module running now (ModuleScope::current()).
    std::shared_ptr<SoundChannel> play(double volume = 1) const;

private:
    friend struct SoundAccess;
    std::shared_ptr<detail::GeneratorState> state_;
};

}  // namespace tq
