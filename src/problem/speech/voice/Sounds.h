#pragma once
#include <memory>
#include <vector>

#include "src/problem/speech/Level.h"
#include "src/problem/speech/SlicePlayer.h"
#include "src/problem/speech/voice/Guide.h"

namespace speech::voice {

// The dictation voice's slice player: recordings GuideVoice, HelpVoice, Voice1, Voice3 and
// Voice4 by cue code, one phrase table per speed level with that level's pauses, and the guide.
class Sounds : public SlicePlayer {
public:
    static constexpr int guideLevel = 5;
    static constexpr int levels = 9;

    // recordings[code]: GuideVoice, HelpVoice, Voice1, Voice3, Voice4.
    Sounds(Complete complete, std::vector<Recording> recordings);

    // Entry 0 is unused; 1, 2, 6, 7 slow reader; 3, 4, 5 fast reader; 8 complement phrases.
    std::vector<std::shared_ptr<Level>> level;
    std::shared_ptr<Guide> guide;

    // The table of a speed level, or an empty table outside 1 to 8.
    const Level& table(int speedLevel) const;
};

}  // namespace speech::voice
