#pragma once
#include <functional>
#include <string>
#include <vector>

#include "src/problem/speech/CueWalker.h"
#include "src/problem/speech/Spot.h"
#include "src/problem/speech/voice99/Sounds.h"

namespace speech::voice99 {

// The times-table voice's reader: recites whole tables line by line at three tempos with a
// text cue before each line, and speaks factor pairs as questions. Of the host slots only
// `complete` and `textEvent` are ever called. (dan: the table of a number; wenti: problem;
// daan: answer.)
class Reading : public CueWalker {
public:
    static constexpr int zupanCode = 10;
    static constexpr int textCode = 11;
    static constexpr int teacherCode = 12;
    static constexpr int timeCode = 13;

    explicit Reading(std::function<void()> complete = {}, std::vector<Recording> recordings = {});
    Reading(const Reading&) = delete;
    Reading& operator=(const Reading&) = delete;

    Sounds sound;

    std::function<void()> complete;
    std::function<void(const std::string&)> zupanEvent;
    std::function<void(const std::string&)> textEvent;
    std::function<void(int)> teacherEvent;

    SpotPtr textSpot;
    SpotPtr kong;

    // Plays from cue `start` (the product-entry game skips to the pair with 3).
    void play(Sequence seq, int start = 0);
    void stop();
    void setPause(bool resume);
    double leftPeak() const;
    double rightPeak() const;

    // The nine lines of the table of dan at a tempo, each after its text cue "0".."8" and
    // followed by 100 ms; with `last` the final pause is 600 ms. Empty outside dan 2 to 9 and
    // tempo 1 to 3.
    Sequence getSound_99D(int dan, int speed, bool last = true);
    Sequence getSoundWenti(int problem);
    // The problem number, a text cue, 300 ms, and the pair ab = 10a + b at the tempo.
    Sequence getSoundWenti_99D(int problem, int ab, int speed);
    Sequence getSoundDaan(int problem, const std::vector<int>& answers);

private:
    SlicePlayer& player() override { return sound; }
    bool event(const Spot& cue) override;
    void ended() override;
};

}  // namespace speech::voice99
