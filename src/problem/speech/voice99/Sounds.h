#pragma once
#include <memory>
#include <vector>

#include "src/problem/speech/Level.h"
#include "src/problem/speech/SlicePlayer.h"
#include "src/problem/speech/voice99/Guide.h"

namespace speech::voice99 {

// The times-table voice's slice player: recordings GuideVoice, none, Voice2, Voice3 by cue
// code; tables 2 (recited tables) and 3 (factor pairs) with their pauses, and the guide.
class Sounds : public SlicePlayer {
public:
    static constexpr int guideLevel = 4;
    static constexpr int levels = 4;

    Sounds(Complete complete, std::vector<Recording> recordings);

    std::vector<std::shared_ptr<Level>> level;
    std::shared_ptr<Guide> guide;

    const Level& table(int index) const;
};

}  // namespace speech::voice99
