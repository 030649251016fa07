#pragma once
#include <vector>

#include "src/problem/speech/TablePlayer.h"
#include "src/problem/speech/voice99/Guide.h"

namespace speech::voice99 {

// The times-table voice's slice player: recordings GuideVoice, none, Voice2, Voice3 by cue
// code; tables 2 (recited tables) and 3 (factor pairs) with their pauses, and the guide.
class Sounds : public TablePlayer<Guide> {
public:
    static constexpr int guideLevel = 4;
    static constexpr int levels = 4;

    Sounds(Complete complete, std::vector<Recording> recordings);
};

}  // namespace speech::voice99
