#pragma once
#include "src/problem/speech/Level.h"

namespace speech::voice99 {

// The times-table voice's guide (recording GuideVoice of this build): problem numbers and
// answer intros in `no`, the word for every product of two digits in `da` by its value.
class Guide : public Level {
public:
    static constexpr int code = 0;
    explicit Guide(const CueSheet& guideVoice);

    SpotList no;
};

}  // namespace speech::voice99
