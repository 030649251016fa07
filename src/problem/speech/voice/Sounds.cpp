#include "src/problem/speech/voice/Sounds.h"

#include <array>
#include <utility>

#include "src/problem/speech/voice/Level1.h"
#include "src/problem/speech/voice/Level3.h"
#include "src/problem/speech/voice/Level4.h"

namespace speech::voice {

namespace {

// Pause lengths by speed level (index 0 unused): number pause, word gap, lead-in pause.
constexpr std::array<double, 9> kNumberPause = {0, 600, 600, 600, 600, 600, 600, 600, 0};
constexpr std::array<double, 9> kWordGap = {0, 2200, 1400, 800, 300, 30, 2200, 2800, 500};
constexpr std::array<double, 9> kLeadIn = {0, 500, 400, 300, 200, 50, 1200, 1200, 100};
constexpr double kGuideWordGap = 100;

const CueSheet& sheet(const std::vector<Recording>& recordings, int code) {
    static const CueSheet none;
    auto i = static_cast<std::size_t>(code);
    return i < recordings.size() ? recordings[i].cues : none;
}

}  // namespace

Sounds::Sounds(Complete complete, std::vector<Recording> recordings)
    : SlicePlayer(std::move(complete), std::move(recordings)) {
    const auto& r = this->recordings();
    level.resize(levels);
    for (int i = 1; i < levels; ++i) {
        std::shared_ptr<Level> t;
        if (i == 8) t = std::make_shared<Level4>(sheet(r, Level4::code));
        else if (i >= 3 && i <= 5) t = std::make_shared<Level3>(sheet(r, Level3::code));
        else t = std::make_shared<Level1>(sheet(r, Level1::code));
        t->time[1]->length = kNumberPause[i];
        t->time[2]->length = kWordGap[i];
        t->time[3]->length = kLeadIn[i];
        level[static_cast<std::size_t>(i)] = std::move(t);
    }
    guide = std::make_shared<Guide>(sheet(r, Guide::code), sheet(r, Guide::helpCode));
    // The guide's pauses are its own, made from the guide level's values once.
    guide->time[1]->length = kNumberPause[guideLevel];
    guide->time[2]->length = kGuideWordGap;
    guide->time[3]->length = kLeadIn[guideLevel];
    guide->num = level[guideLevel]->num;
}

const Level& Sounds::table(int speedLevel) const {
    static const Level empty;
    if (speedLevel < 1 || speedLevel >= levels) return empty;
    return *level[static_cast<std::size_t>(speedLevel)];
}

}  // namespace speech::voice
