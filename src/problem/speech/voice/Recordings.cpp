#include "src/problem/speech/voice/Recordings.h"

#include "platform/art/Library.h"

namespace speech::voice {

namespace {

constexpr CuePoint kGuideVoice[] = {
#include "voice/GuideVoice.cues.inc"
};
constexpr CuePoint kHelpVoice[] = {
#include "voice/HelpVoice.cues.inc"
};
constexpr CuePoint kVoice1[] = {
#include "voice/Voice1.cues.inc"
};
constexpr CuePoint kVoice3[] = {
#include "voice/Voice3.cues.inc"
};
constexpr CuePoint kVoice4[] = {
#include "voice/Voice4.cues.inc"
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

std::vector<Recording> recordings(const tq::Library* library) {
    return {make(library, "GuideVoice", kGuideVoice), make(library, "HelpVoice", kHelpVoice),
            make(library, "Voice1", kVoice1), make(library, "Voice3", kVoice3), make(library, "Voice4", kVoice4)};
}

}  // namespace speech::voice
