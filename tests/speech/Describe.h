#pragma once
#include <string>

#include "src/problem/speech/voice/Reading.h"

namespace speech::testing {

// Writes a sequence built over the fake recordings as words a test can compare:
// "t0" teacher cue, "text", "z:300" zupan cue, "T1" pause k of the speed level's table,
// "G0" a guide pause, "kong", "zero" (an empty slot), "bai[3]" a reader word, "G.no[0]",
// "Z[13]" a help phrase, "bu[5]" a complement phrase.
std::string describe(const voice::Reading& reader, int level, const Sequence& seq);

// Only the words: reader, guide and phrase slices, no pauses or events.
std::string words(const voice::Reading& reader, int level, const Sequence& seq);

// Only the zupan texts, space-separated.
std::string zupans(const Sequence& seq);

}  // namespace speech::testing
