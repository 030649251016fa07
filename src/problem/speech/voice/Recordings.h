#pragma once
#include <vector>

#include "src/problem/speech/Recording.h"

namespace speech::voice {

// The dictation voice's recordings by cue code, with the cue tables the speech tool made for
// them: GuideVoice, HelpVoice, Voice1, Voice3, Voice4. A recording the library lacks is silent.
std::vector<Recording> recordings(const tq::Library* library);

}  // namespace speech::voice
