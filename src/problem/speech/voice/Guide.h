#pragma once
#include "src/problem/speech/Level.h"

namespace speech::voice {

// The guide table of the dictation voice: start, add and subtract words, problem numbers,
// answer intros and answer endings (recording GuideVoice), and the help phrases of the guided
// reading (recording HelpVoice). Its `num` is the fast reader's, put here by the player.
class Guide : public Level {
public:
    static constexpr int code = 0;
    static constexpr int helpCode = 1;

    Guide(const CueSheet& guideVoice, const CueSheet& helpVoice);

    SpotList addRe;  // 0 start word; 1-5 add word by speed group; 6-10 subtract word
    SpotList no;     // 0-19 problem numbers; 20-39 answer intros
    SpotList no2;    // the short problem numbers
    SpotList zag;    // help phrases
};

}  // namespace speech::voice
