/*
 * Fills the lists both place readers share; the order si, bai, qian, wan lets Reading pick a
 * place's list as (p - 1) % 4.
 */
#include "src/problem/speech/voice/PlaceReader.h"

namespace speech::voice {

PlaceReader::PlaceReader(const CueSheet& voice, int code, int wanSlots) {
    da = makeList(voice, "da", 40, code);
    num = {makeList(voice, "si", 10, code), makeList(voice, "bai", 10, code), makeList(voice, "qian", 10, code),
           makeList(voice, "wan", wanSlots, code)};
}

}  // namespace speech::voice
