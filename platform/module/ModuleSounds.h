#pragma once
#include <cstdint>
#include <string>

namespace tq {

class Library;
class ZipArchive;

// A module file's recordings: every sounds/NAME.wav of its archive, decoded into the library as
// the sound NAME. Entries stored uncompressed are decoded where they lie in the archive's bytes.
// False, with the entry's name in *failed, when one is over maxBytes or cannot be read as a WAV.
bool readModuleSounds(const ZipArchive& archive, Library& library, std::uint64_t maxBytes, std::string* failed);

}  // namespace tq
