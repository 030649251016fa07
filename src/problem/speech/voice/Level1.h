#pragma once
#include "src/problem/speech/Level.h"

namespace speech::voice {

// The slow reader (recording Voice1): num = si (tens), bai (hundreds), qian (thousands) and
// wan (ten-thousands, 20 slots: no combined words for the millions); da the row endings.
class Level1 : public Level {
public:
    static constexpr int code = 2;
    explicit Level1(const CueSheet& voice1);
};

}  // namespace speech::voice
