#pragma once
#include "src/problem/speech/Level.h"

namespace speech::voice99 {

// The factor pairs (recording Voice3 of this build): num[speed] for the tempos 1 to 3, each
// with the pair a, b in slot 10a + b.
class Level3 : public Level {
public:
    static constexpr int code = 3;
    explicit Level3(const CueSheet& voice3);
};

}  // namespace speech::voice99
