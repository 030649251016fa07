#pragma once
#include <functional>
#include <string>
#include <vector>

#include "src/problem/speech/VoiceReader.h"

namespace speech {

// The times-table voice module's reader as the times-table drill drives it.
class __attribute__((visibility("default"))) TimesTableReader : public VoiceReader {
public:
    ~TimesTableReader() override;

    // Called at each text cue with its data: the line or answer index, or "".
    std::function<void(const std::string&)> textEvent;

    virtual void play(Sequence seq, int start = 0) = 0;

    virtual Sequence getSound_99D(int dan, int speed, bool last = true) = 0;
    virtual Sequence getSoundWenti(int problem) = 0;
    virtual Sequence getSoundWenti_99D(int problem, int ab, int speed) = 0;
    virtual Sequence getSoundDaan(int problem, const std::vector<int>& answers) = 0;
};

}  // namespace speech
