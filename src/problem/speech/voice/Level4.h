#pragma once
#include "src/problem/speech/Level.h"

namespace speech::voice {

// The complement phrases (recording Voice4): num = bu (rule phrases), za (pair words to five),
// su (bare numbers, complement words, numbers inside a rule, the answer placeholder).
class Level4 : public Level {
public:
    static constexpr int code = 4;
    explicit Level4(const CueSheet& voice4);
};

}  // namespace speech::voice
