#pragma once
#include <functional>
#include <string>
#include <vector>

#include "src/problem/speech/CueReader.h"
#include "src/problem/speech/Spot.h"
#include "src/problem/speech/TimesTableReader.h"
#include "src/problem/speech/voice99/Sounds.h"

namespace speech::voice99 {

// The times-table voice's reader: recites whole tables line by line at three tempos with a
// text cue before each line, and speaks factor pairs as questions. Of the host slots only
// `complete` and `textEvent` are ever called. (dan: the table of a number; wenti: problem;
// daan: answer.)
class Reading : public CueReader<TimesTableReader, Sounds> {
public:
    explicit Reading(std::function<void()> complete = {}, std::vector<Recording> recordings = {});

    // The host slots are the interface's; only complete and textEvent are ever called.

    // Plays from cue `start` (the product-entry game skips to the pair with 3).
    void play(Sequence seq, int start = 0) override;

    // The nine lines of the table of dan at a tempo, each after its text cue "0".."8" and
    // followed by 100 ms; with `last` the final pause is 600 ms. Empty outside dan 2 to 9 and
    // tempo 1 to 3.
    Sequence getSound_99D(int dan, int speed, bool last = true) override;
    Sequence getSoundWenti(int problem) override;
    // The problem number, a text cue, 300 ms, and the pair ab = 10a + b at the tempo.
    Sequence getSoundWenti_99D(int problem, int ab, int speed) override;
    Sequence getSoundDaan(int problem, const std::vector<int>& answers) override;

    // A debug aid: stops the reader, writes the start of the guide's word for a product to the
    // console and plays it; when it ends the reading goes on after the current cue.
    void testPlay(int product);

private:
    bool event(const Spot& cue) override;
};

}  // namespace speech::voice99
