/*
 * Fills num in the order bu, za, su, which Reading's complement phrases index by position.
 */
#include "src/problem/speech/voice/Level4.h"

namespace speech::voice {

Level4::Level4(const CueSheet& voice4) {
    num = {makeList(voice4, "bu", 12, code), makeList(voice4, "za", 6, code), makeList(voice4, "su", 32, code)};
}

}  // namespace speech::voice
