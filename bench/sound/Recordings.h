// The recordings packed in a module file (its sounds/ entries), as the measures count them.
#pragma once
#include <cstdint>
#include <filesystem>
#include <span>

#include "platform/io/ZipArchive.h"
#include "platform/sound/Sound.h"

namespace tq::bench {

struct Recordings {
    double packedBytes = 0;  // as stored in the archive, readable or not
    int sounds = 0;          // the ones that read as a sound
    double frames = 0;       // their frames at the mixer's rate
};

inline Recordings recordingsOf(const std::filesystem::path& file) {
    Recordings r;
    auto archive = ZipArchive::open(file);
    if (!archive) return r;
    for (int i = 0; i < static_cast<int>(archive->entries().size()); ++i) {
        const auto& entry = archive->entries()[static_cast<std::size_t>(i)];
        if (!entry.name.starts_with("sounds/")) continue;
        r.packedBytes += static_cast<double>(entry.compressedSize);
        auto bytes = archive->read(i, 1ull << 32);
        if (!bytes) continue;
        auto sound = Sound::fromBytes(std::span(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()));
        if (!sound) continue;
        ++r.sounds;
        r.frames += static_cast<double>(sound->frames());
    }
    return r;
}

}  // namespace tq::bench
