/*
 * Pairs the dictation voice's recordings with cue tables compiled in from include files, and hands
 * both to loadRecordings.
 */
#include "src/problem/speech/voice/Recordings.h"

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

}  // namespace

std::vector<Recording> recordings(const tq::Library* library) {
    // The position is the cue code, 0 for GuideVoice to 4 for Voice4, matching the constants in
    // Guide and the Level classes, so the order must be kept.
    return loadRecordings(library, {{"GuideVoice", kGuideVoice},
                                    {"HelpVoice", kHelpVoice},
                                    {"Voice1", kVoice1},
                                    {"Voice3", kVoice3},
                                    {"Voice4", kVoice4}});
}

}  // namespace speech::voice
