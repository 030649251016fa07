/*
 * Cuts the fast reader's row endings and place words from its recording; wan runs to 40 slots.
 */
#include "src/problem/speech/voice/Level3.h"

namespace speech::voice {

Level3::Level3(const CueSheet& voice3) {
    da = makeList(voice3, "da", 40, code);
    num = {makeList(voice3, "si", 10, code), makeList(voice3, "bai", 10, code), makeList(voice3, "qian", 10, code),
           makeList(voice3, "wan", 40, code)};
}

}  // namespace speech::voice
