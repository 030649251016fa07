#include "src/problem/speech/voice99/Recordings.h"

#include "platform/art/Library.h"

namespace speech::voice99 {

namespace {

constexpr CuePoint kGuideVoice[] = {
#include "voice99/GuideVoice.cues.inc"
};
constexpr CuePoint kVoice3[] = {
#include "voice99/Voice3.cues.inc"
};

Recording make(const tq::Library* library, const char* name, std::span<const CuePoint> cues) {
    Recording r;
    r.cues = CueSheet(cues);
    if (library) {
        if (const tq::Sound* s = library->sound(name)) r.sound = *s;
    }
    return r;
}

}  // namespace

// Voice2's cue points follow from the tempo (Level2), so it needs no table here.
std::vector<Recording> recordings(const tq::Library* library) {
    return {make(library, "GuideVoice", kGuideVoice), Recording{}, make(library, "Voice2", {}),
            make(library, "Voice3", kVoice3)};
}

}  // namespace speech::voice99
