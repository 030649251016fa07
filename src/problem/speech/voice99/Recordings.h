#pragma once
#include <vector>

#include "src/problem/speech/Recording.h"

namespace speech::voice99 {

// The times-table voice's recordings by cue code, with their cue tables: GuideVoice, none,
// Voice2, Voice3.
std::vector<Recording> recordings(const tq::Library* library);

}  // namespace speech::voice99
