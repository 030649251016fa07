/*
 * Cuts the slow reader's row endings and place words from its recording; wan ends at 20 slots.
 */
#include "src/problem/speech/voice/Level1.h"

namespace speech::voice {

Level1::Level1(const CueSheet& voice1) {
    da = makeList(voice1, "da", 40, code);
    num = {makeList(voice1, "si", 10, code), makeList(voice1, "bai", 10, code), makeList(voice1, "qian", 10, code),
           makeList(voice1, "wan", 20, code)};
}

}  // namespace speech::voice
