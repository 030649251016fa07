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
namespace detail {
struct SoundData;
}

// A recording. A WAV (or samples given) is held as 44.1 kHz interleaved stereo floats; an Ogg
// Vorbis recording stays coded at its own rate and channels, and each channel playing it decodes
// it as it goes, converting to the mixer's rate and layout. Copies share the same data, so a
// library sound can be handed around freely; a playing channel keeps it alive.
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
    // A WAV or an Ogg Vorbis recording (told apart by their first bytes); the Vorbis bytes are
    // checked and kept as they are.
    static std::optional<Sound> fromBytes(std::span<const std::uint8_t> bytes, std::string* error = nullptr);
    static std::optional<Sound> fromFile(const std::filesystem::path& path, std::string* error = nullptr);

    // Length in milliseconds.
    double length() const;
    // Length in mixer frames (44.1 kHz).
    std::size_t frames() const;
    // True while held coded (decoded as it plays).
    bool coded() const;
    // Bytes held for the sound.
    std::size_t heldBytes() const;

    // count frames from mixer frame `from` on, as a channel started there plays them
    // (interleaved stereo, silence past the end).
    std::vector<float> render(std::size_t from, std::size_t count) const;

    // Starts the sound offsetMs into it (clamped to the sound) at the given volume (0..1).
    // The channel belongs to the module running now (ModuleScope::current()).
    std::shared_ptr<SoundChannel> play(double offsetMs = 0, double volume = 1) const;

private:
    friend struct SoundAccess;
    explicit Sound(std::shared_ptr<const detail::SoundData> data) : data_(std::move(data)) {}
    std::shared_ptr<const detail::SoundData> data_;
};

}  // namespace tq
