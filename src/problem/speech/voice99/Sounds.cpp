/*
 * Builds the two level tables and the guide of the times-table voice, then sets their pauses; the
 * recordings go to the base class first.
 */
#include "src/problem/speech/voice99/Sounds.h"

#include <utility>

#include "src/problem/speech/voice99/Level2.h"
#include "src/problem/speech/voice99/Level3.h"

namespace speech::voice99 {

namespace {

// Pause lengths by table (index 4: the guide): pause 1, 2 and 3.
constexpr PauseLists<Sounds::levels + 1> kPauses = {
    {0, 0, 100, 500, 600},
    {0, 0, 100, 300, 800},
    {0, 0, 100, 100, 300},
};

}  // namespace

Sounds::Sounds(Complete complete, std::vector<Recording> recordings)
    : TablePlayer(std::move(complete), std::move(recordings)) {
    level.resize(levels);
    level[2] = std::make_shared<Level2>();
    level[3] = std::make_shared<Level3>(cues(Level3::code));
    // The index picks a column of kPauses, so table 2 gets 100, 100, 100 and table 3 gets 500,
    // 300, 100.
    kPauses.apply(*level[2], 2);
    kPauses.apply(*level[3], 3);
    guide = std::make_shared<Guide>(cues(Guide::code));
    kPauses.apply(*guide, guideLevel);
}

}  // namespace speech::voice99
