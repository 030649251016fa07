#pragma once
#include "src/problem/speech/voice/PlaceReader.h"

namespace speech::voice {

// The slow reader (recording Voice1): wan has 20 slots, no combined words for the millions.
class Level1 : public PlaceReader {
public:
    static constexpr int code = 2;
    explicit Level1(const CueSheet& voice1) : PlaceReader(voice1, code, 20) {}
};

}  // namespace speech::voice
