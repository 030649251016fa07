#pragma once
#include <cstdint>
#include <string>

namespace tq {

class Library;
class ZipArchive;

// A module file's recordings: every sounds/NAME.ogg (Ogg Vorbis, kept coded and decoded as it
// plays) and sounds/NAME.wav (decoded here) of its archive, into the library as the sound NAME.
// False, with the entry's name in *failed, when one is over maxBytes or cannot be read.
bool readModuleSounds(const ZipArchive& archive, Library& library, std::uint64_t maxBytes, std::string* failed);

}  // namespace tq
