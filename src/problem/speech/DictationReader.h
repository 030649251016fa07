/*
 * Declares what a dictation host can ask of its reader: the getSound methods return cue sequences,
 * and the host hands one to play to have it read.
 */
#pragma once
#include <functional>
#include <vector>

#include "src/problem/speech/VoiceReader.h"

namespace speech {

// The dictation voice module's reader as a practice module drives it.
class __attribute__((visibility("default"))) DictationReader : public VoiceReader {
public:
    // Defined in a source file so that the vtable and type information have one home instead of a
    // copy in each module that includes this header.
    ~DictationReader() override;

    // Called at each text cue.
    std::function<void()> textEvent;

    virtual void play(Sequence seq) = 0;
    virtual void setTime(int level, int k, double ms) = 0;
    virtual double getTime(int level, int k) const = 0;
    // Ten-first carry order and complement wording.
    virtual void setMent(bool tenFirst) = 0;

    virtual Sequence getSound(int problem, long long value, int level, int row, int rows) = 0;
    virtual Sequence getSoundDaan(int problem, long long answer) = 0;
    virtual Sequence getSoundNumber(int problem) = 0;
    // Default arguments follow the static type, so calls through this interface use the ones
    // written here, whatever an override declares.
    virtual Sequence getSoundWenti(int problem, long long value, bool shortForm = true) = 0;
    virtual Sequence getSoundHelp(int problem, int value, int level, int row, int rows) = 0;
    virtual Sequence getSoundLaver(int kind, const std::vector<int>& row, bool withAnswer = true, bool withTail = true) = 0;
    virtual Sequence getSoundLaverDaan(int kind, const std::vector<int>& row, bool withQuestion = true,
                                       bool withTail = true) = 0;
    virtual Sequence getSoundLaverDaan2(int kind, const std::vector<int>& row) = 0;
};

}  // namespace speech
