#pragma once
#include <array>

#include "src/problem/speech/Level.h"

namespace speech::voice99 {

// The recited tables (recording Voice2): num[speed] for the tempos 1 to 3. Slot 1 of each is
// a pause as long as one recited line; slots 2 to 9 the nine lines of that table, each one
// tempo long, laid from the tempo's base.
class Level2 : public Level {
public:
    static constexpr int code = 2;
    static constexpr int lines = 9;
    static constexpr std::array<double, 4> tempo = {0, 1750, 1500, 1250};
    static constexpr std::array<double, 4> base = {0, 0, 127000, 235500};

    Level2();
};

}  // namespace speech::voice99
