#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tq {

class SoundChannel;

// A recording, held as 44.1 kHz interleaved stereo floats. Copies share the same samples,
// so a library sound can be handed around freely; a playing channel keeps them alive.
class Sound {
public:
    // An empty sound: length 0, and a channel played from it ends at once.
    Sound();
    // Takes samples already at the mixer's rate and layout (left, right, left, right, ...).
    explicit Sound(std::vector<float> interleavedStereo);

    // Decodes WAV bytes (any format SDL reads) and converts them to the mixer's rate and
    // layout. Gives nothing, and the reason in *error if asked, when the bytes are no WAV.
    static std::optional<Sound> fromWav(std::span<const std::uint8_t> bytes, std::string* error = nullptr);
    static std::optional<Sound> fromWavFile(const std::filesystem::path& path, std::string* error = nullptr);

    // Length in milliseconds.
    double length() const;
    std::size_t frames() const;

    // Starts the sound offsetMs into it (clamped to the sound) at the given volume (0..1).
    // The channel belongs to the module running now (ModuleScope::current()).
    std::shared_ptr<SoundChannel> play(double offsetMs = 0, double volume = 1) const;

private:
    friend struct SoundAccess;
    std::shared_ptr<const std::vector<float>> samples_;
};

}  // namespace tq
