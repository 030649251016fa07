#include "src/problem/speech/voice99/Sounds.h"

#include <array>
#include <utility>

#include "src/problem/speech/voice99/Level2.h"
#include "src/problem/speech/voice99/Level3.h"

namespace speech::voice99 {

namespace {

// Pause lengths by table (index 4: the guide): pause 1, 2 and 3.
constexpr std::array<double, 5> kTime1 = {0, 0, 100, 500, 600};
constexpr std::array<double, 5> kTime2 = {0, 0, 100, 300, 800};
constexpr std::array<double, 5> kTime3 = {0, 0, 100, 100, 300};

const CueSheet& sheet(const std::vector<Recording>& recordings, int code) {
    static const CueSheet none;
    auto i = static_cast<std::size_t>(code);
    return i < recordings.size() ? recordings[i].cues : none;
}

void setPauses(Level& t, std::size_t column) {
    t.time[1]->length = kTime1[column];
    t.time[2]->length = kTime2[column];
    t.time[3]->length = kTime3[column];
}

}  // namespace

Sounds::Sounds(Complete complete, std::vector<Recording> recordings)
    : SlicePlayer(std::move(complete), std::move(recordings)) {
    level.resize(levels);
    level[2] = std::make_shared<Level2>();
    level[3] = std::make_shared<Level3>(sheet(this->recordings(), Level3::code));
    setPauses(*level[2], 2);
    setPauses(*level[3], 3);
    guide = std::make_shared<Guide>(sheet(this->recordings(), Guide::code));
    setPauses(*guide, guideLevel);
}

const Level& Sounds::table(int index) const {
    static const Level empty;
    if (index < 2 || index >= levels) return empty;
    return *level[static_cast<std::size_t>(index)];
}

}  // namespace speech::voice99
