#pragma once
#include "src/problem/speech/voice/PlaceReader.h"

namespace speech::voice {

// The fast reader (recording Voice3): the slow reader's layout, with the combined words for
// the millions and ten-millions in wan 21-39.
class Level3 : public PlaceReader {
public:
    static constexpr int code = 3;
    explicit Level3(const CueSheet& voice3) : PlaceReader(voice3, code, 40) {}
};

}  // namespace speech::voice
