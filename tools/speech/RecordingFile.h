#pragma once
// How the speech tool writes a recording: a .wav as 16-bit mono PCM at the rate it was laid out
// at, a .ogg as Ogg Vorbis at espeak's own 22.05 kHz (what modules carry).
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace speech {

// samples: mono at layoutRate. With a cache folder, a recording coded before from the same
// samples is copied from there. Throws std::runtime_error when the file cannot be written.
void writeRecording(const std::filesystem::path& path, const std::vector<float>& samples, int layoutRate,
                    const std::optional<std::filesystem::path>& cache = std::nullopt);

// Puts bytes into a cache folder as entry, written aside and renamed so that a run beside this
// one never reads half of it. A cache that cannot be written is passed over.
void storeInCache(const std::filesystem::path& entry, std::string_view bytes);

}  // namespace speech
