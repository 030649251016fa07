#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "src/problem/speech/CueReader.h"
#include "src/problem/speech/DictationReader.h"
#include "src/problem/speech/Spot.h"
#include "src/problem/speech/robot/Robot.h"
#include "src/problem/speech/voice/Sounds.h"

namespace speech::voice {

// The dictation voice's reader: builds cue sequences from problems (dictation rows, answers,
// guided bead moves, complement questions) and plays them, handing the host its abacus
// ("zupan") cues 500 ms after the reading reaches them, and its text and teacher cues at once.
// (zupan: abacus; wenti: problem; daan: answer; laver: the pairs-and-complements drill.)
class Reading : public CueReader<DictationReader, Sounds> {
public:
    static constexpr double zupanTime = 500;

    explicit Reading(std::function<void()> complete = {}, std::vector<Recording> recordings = {});
    ~Reading() override;

    // The host slots complete, zupanEvent, textEvent and teacherEvent are the interface's;
    // failures of each are caught, and an unset slot is passed over.

    // Prebuilt cues: zupan "0".."10" and "0","-1".."-10"; teacher "0".."10".
    std::array<std::vector<SpotPtr>, 2> zuNum;
    std::vector<SpotPtr> teacherSpot;

    // The reader's own planner, for the guided reading.
    Robot robo;
    // Ten-first wording of the complement phrases.
    bool laverMent = false;

    void play(Sequence seq) override;

    void setTime(int level, int k, double ms) override;
    double getTime(int level, int k) const override;
    // The planner's carry order and the complement wording together.
    void setMent(bool tenFirst) override;

    // Plays the thousands word of digit k at a speed level, then goes on with the current
    // sequence from cue k + 1. A debug aid; label is ignored.
    void testPlay(int levelIndex, const std::string& label, int k);

    // Dictation rows and answers.
    Sequence getSound(int problem, long long value, int level, int row, int rows) override;
    Sequence getSoundDaan(int problem, long long answer) override;
    Sequence getSoundNumber(int problem) override;
    Sequence getSoundWenti(int problem, long long value, bool shortForm = true) override;
    // A single-digit row followed by the bead moves it takes, each move's abacus cue after the
    // help phrase that announces it.
    Sequence getSoundHelp(int problem, int value, int level, int row, int rows) override;
    // The pairs-and-complements questions and answers; row is [a, b] (a third item is ignored).
    Sequence getSoundLaver(int kind, const std::vector<int>& row, bool withAnswer = true, bool withTail = true) override;
    Sequence getSoundLaverDaan(int kind, const std::vector<int>& row, bool withQuestion = true, bool withTail = true) override;
    Sequence getSoundLaverDaan2(int kind, const std::vector<int>& row) override;

    // The debug driver: reads one problem back to back (its rows, then the answer that is
    // the last item) as problem 1; it keeps the reader's `complete` for itself.
    class Test {
    public:
        explicit Test(Reading& reader) : reader_(reader) {}
        void play(const std::vector<long long>& rows, int level, bool ment = false);

    private:
        void next();
        Reading& reader_;
        std::vector<Sequence> queue_;
    };
    Test& test() { return *test_; }

private:
    bool event(const Spot& cue) override;
    SpotPtr zupan(const std::string& text) const;

    bool minus_ = false;  // the last sign word read was the subtract word
    std::unique_ptr<Test> test_;
};

}  // namespace speech::voice
