/*
 * Cuts one list of pairs per tempo; the empty first entry lets speed 1 to 3 index num directly.
 */
#include "src/problem/speech/voice99/Level3.h"

namespace speech::voice99 {

Level3::Level3(const CueSheet& voice3) {
    num = {SpotList(), makeList(voice3, "speed1", 100, code), makeList(voice3, "speed2", 100, code),
           makeList(voice3, "speed3", 100, code)};
}

}  // namespace speech::voice99
