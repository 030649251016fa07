#pragma once
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "src/problem/speech/CueWalker.h"
#include "src/problem/speech/SlicePlayer.h"
#include "src/problem/speech/Spot.h"

namespace speech {

// The player side that both builds' readers share over their own slice player `Player`:
// stopping, pausing, peaks, the delay slot, the host's completion, and the prebuilt text cue
// and empty pause. `Host` is the interface the build's host drives; each build adds how it
// starts a sequence, which event cues it hands out, and its builders.
template <typename Host, typename Player>
class CueReader : public Host, public CueWalker, public CueCodes {
public:
    explicit CueReader(std::function<void()> complete, std::vector<Recording> recordings)
        : sound([this](int next) { stepFrom(next); }, std::move(recordings)),
          textSpot(std::make_shared<Spot>(textCode, 0, 0)),
          kong(std::make_shared<Spot>(timeCode, 0, 0)) {
        this->complete = std::move(complete);
    }
    CueReader(const CueReader&) = delete;
    CueReader& operator=(const CueReader&) = delete;

    Player sound;

    // A text cue with data ""; a pause of length 0.
    SpotPtr textSpot;
    SpotPtr kong;

    void stop() override { halt(); }
    // true: start the current cue again and go on; false: halt like stop.
    void setPause(bool resume) override {
        if (resume) this->resume();
        else halt();
    }
    double leftPeak() const override { return sound.leftPeak(); }
    double rightPeak() const override { return sound.rightPeak(); }
    void timePlay(std::function<void(const std::string&)> fn, double ms, std::string arg = "") override {
        sound.timePlay(std::move(fn), ms, std::move(arg));
    }
    void timeClose() override { sound.timeClose(); }
    void timeCloseAll() override { sound.timeCloseAll(); }

protected:
    SlicePlayer& player() override { return sound; }
    void ended() override {
        if (this->complete) callHost("Reading.complete", [&] { this->complete(); });
    }
};

}  // namespace speech
