#pragma once
// Internal to platform/sound: what a Sound holds, and the reader a playing channel decodes with.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tq::detail {

struct SoundData {
    // Samples already at the mixer's rate and layout (interleaved stereo), or empty when coded.
    std::vector<float> pcm;
    // An Ogg Vorbis stream, held as it came and decoded only while it plays.
    std::string coded;
    int rate = 0;  // the coded stream's own rate and channels (1 or 2)
    int channels = 0;
    std::int64_t sourceFrames = 0;
    // Length in mixer frames.
    std::size_t frames = 0;

    bool isCoded() const { return !coded.empty(); }
};

// Reads a coded sound from a mixer frame on, converting its rate and channels to the mixer's as
// it goes; decodes only as far as asked (plus the resampler's few frames of lookahead).
class CodedReader {
public:
    virtual ~CodedReader() = default;
    // Writes the next `frames` stereo frames at the mixer's rate into out (interleaved).
    // Past the sound's end, or where its data turns out damaged, it writes silence.
    virtual void read(float* out, std::size_t frames) = 0;
};

// Mixer frames a coded stream of `sourceFrames` at `rate` lasts.
std::size_t mixerFrames(std::int64_t sourceFrames, int rate);

// Checks a coded stream and fills in its rate, channels and length. False, with the reason in
// *error, when the bytes are no Ogg Vorbis stream it can play.
bool probeCoded(SoundData& data, std::string* error);

std::unique_ptr<CodedReader> openCoded(std::shared_ptr<const SoundData> data, std::size_t startFrame);

}  // namespace tq::detail
