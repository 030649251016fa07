/*
 * Makes one pass over the archive in entry order, handing each recording to the library as soon as
 * it is read and stopping at the first failure.
 */
#include "platform/module/ModuleSounds.h"

#include <span>
#include <string_view>

#include "platform/art/Library.h"
#include "platform/io/ZipArchive.h"
#include "platform/sound/Sound.h"

namespace tq {

bool readModuleSounds(const ZipArchive& archive, Library& library, std::uint64_t maxBytes, std::string* failed) {
    constexpr std::string_view kSounds = "sounds/";
    constexpr std::size_t kExtension = 4;  // ".ogg" or ".wav"
    const auto& entries = archive.entries();
    std::string storage;
    for (int i = 0; i < static_cast<int>(entries.size()); ++i) {
        const std::string& name = entries[static_cast<std::size_t>(i)].name;
        // The length test demands a nonempty NAME: "sounds/.ogg" has 11 characters, 7 + 4, and is
        // skipped. Files in deeper folders are skipped too, not failures.
        if (entries[static_cast<std::size_t>(i)].isFolder || name.size() <= kSounds.size() + kExtension ||
            !name.starts_with(kSounds) || !(name.ends_with(".ogg") || name.ends_with(".wav")) ||
            name.find('/', kSounds.size()) != std::string::npos)
            continue;
        auto bytes = archive.view(i, maxBytes, storage);
        std::optional<Sound> sound;
        if (bytes) sound = Sound::fromBytes(std::span(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()));
        // Unreadable bytes also leave sound empty, so both failures end here; sounds set by
        // earlier entries stay in the library.
        if (!sound) {
            if (failed) *failed = name;
            return false;
        }
        // "sounds/a.ogg" gives substr(7, 12 - 7 - 4), so "a"; "sounds/a.wav" gives the same name.
        library.setSound(name.substr(kSounds.size(), name.size() - kSounds.size() - kExtension), std::move(*sound));
    }
    return true;
}

}  // namespace tq
