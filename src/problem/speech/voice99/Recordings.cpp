#include "src/problem/speech/voice99/Recordings.h"

namespace speech::voice99 {

namespace {

constexpr CuePoint kGuideVoice[] = {
#include "voice99/GuideVoice.cues.inc"
};
constexpr CuePoint kVoice3[] = {
#include "voice99/Voice3.cues.inc"
};

}  // namespace

// Voice2's cue points follow from the tempo (Level2), so it needs no table here.
std::vector<Recording> recordings(const tq::Library* library) {
    return loadRecordings(library, {{"GuideVoice", kGuideVoice}, {}, {"Voice2", {}}, {"Voice3", kVoice3}});
}

}  // namespace speech::voice99
