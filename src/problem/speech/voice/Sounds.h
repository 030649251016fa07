#pragma once
#include <vector>

#include "src/problem/speech/TablePlayer.h"
#include "src/problem/speech/voice/Guide.h"

namespace speech::voice {

// The dictation voice's slice player: recordings GuideVoice, HelpVoice, Voice1, Voice3 and
// Voice4 by cue code, one phrase table per speed level with that level's pauses, and the guide.
// `level` entry 0 is unused; 1, 2, 6, 7 slow reader; 3, 4, 5 fast reader; 8 complement phrases.
class Sounds : public TablePlayer<Guide> {
public:
    static constexpr int guideLevel = 5;
    static constexpr int levels = 9;

    // recordings[code]: GuideVoice, HelpVoice, Voice1, Voice3, Voice4.
    Sounds(Complete complete, std::vector<Recording> recordings);
};

}  // namespace speech::voice
