#pragma once
#include <initializer_list>
#include <optional>
#include <span>
#include <vector>

#include "platform/sound/Sound.h"
#include "src/problem/speech/CueSheet.h"

namespace tq {
class Library;
}

namespace speech {

// One recording of a voice module: its sound (none when it could not be loaded) and where
// its phrases lie.
struct Recording {
    std::optional<tq::Sound> sound;
    CueSheet cues;
};

// A recording a build names: its library sound and the cue points the speech tool made for
// it. No name stands for a cue code the build has no recording for.
struct RecordingSource {
    const char* name = nullptr;
    std::span<const CuePoint> cues;
};

// The build's recordings by cue code, in the order given. A sound the library lacks (or no
// library at all) leaves that recording silent; its cue table still holds.
std::vector<Recording> loadRecordings(const tq::Library* library, std::initializer_list<RecordingSource> sources);

}  // namespace speech
