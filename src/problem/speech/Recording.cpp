/*
 * Turns a build's list of sources into recordings whose position in the vector is their cue code.
 */
#include "src/problem/speech/Recording.h"

#include "platform/art/Library.h"

namespace speech {

std::vector<Recording> loadRecordings(const tq::Library* library, std::initializer_list<RecordingSource> sources) {
    std::vector<Recording> out;
    out.reserve(sources.size());
    for (const auto& source : sources) {
        Recording& r = out.emplace_back();
        r.cues = CueSheet(source.cues);
        // Skips only the sound: the entry stays, so later recordings keep their codes.
        if (!library || !source.name) continue;
        if (const tq::Sound* s = library->sound(source.name)) r.sound = *s;
    }
    return out;
}

}  // namespace speech
