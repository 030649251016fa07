#pragma once
#include "src/problem/speech/Level.h"

namespace speech::voice {

// What the slow and the fast reader share: one recording holding the row endings `da` and the
// place words num = si (tens), bai (hundreds), qian (thousands) and wan (ten-thousands). They
// differ in their recording and in how many wan slots hold a word.
class PlaceReader : public Level {
protected:
    PlaceReader(const CueSheet& voice, int code, int wanSlots);
};

}  // namespace speech::voice
