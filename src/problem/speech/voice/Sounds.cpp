#include "src/problem/speech/voice/Sounds.h"

#include <utility>

#include "src/problem/speech/voice/Level1.h"
#include "src/problem/speech/voice/Level3.h"
#include "src/problem/speech/voice/Level4.h"

namespace speech::voice {

namespace {

// Pause lengths by speed level (index 0 unused): number pause, word gap, lead-in pause.
constexpr PauseLists<Sounds::levels> kPauses = {
    {0, 600, 600, 600, 600, 600, 600, 600, 0},
    {0, 2200, 1400, 800, 300, 30, 2200, 2800, 500},
    {0, 500, 400, 300, 200, 50, 1200, 1200, 100},
};
constexpr double kGuideWordGap = 100;

}  // namespace

Sounds::Sounds(Complete complete, std::vector<Recording> recordings)
    : TablePlayer(std::move(complete), std::move(recordings)) {
    level.resize(levels);
    for (int i = 1; i < levels; ++i) {
        std::shared_ptr<Level> t;
        if (i == 8) t = std::make_shared<Level4>(cues(Level4::code));
        else if (i >= 3 && i <= 5) t = std::make_shared<Level3>(cues(Level3::code));
        else t = std::make_shared<Level1>(cues(Level1::code));
        kPauses.apply(*t, static_cast<std::size_t>(i));
        level[static_cast<std::size_t>(i)] = std::move(t);
    }
    guide = std::make_shared<Guide>(cues(Guide::code), cues(Guide::helpCode));
    // The guide's pauses are its own, made from the guide level's values once.
    kPauses.apply(*guide, guideLevel);
    guide->time[2]->length = kGuideWordGap;
    guide->num = level[guideLevel]->num;
}

}  // namespace speech::voice
