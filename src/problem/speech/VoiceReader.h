#pragma once
#include <functional>
#include <string>

#include "platform/module/ModuleCode.h"
#include "src/problem/speech/Spot.h"

namespace speech {

// What a host drives of a voice module's reader, whichever build it is. The interfaces live in
// libtqcommon, so a host reaches a loaded module's reader through them and never through the
// module's own classes. Sequences are opaque to hosts: they keep them, hand them back, or cut
// whole cues off their front.
class __attribute__((visibility("default"))) VoiceReader {
public:
    virtual ~VoiceReader();

    // Called when a sequence has played past its last cue (not when it is stopped).
    tq::KeptFunction<void()> complete;
    // Abacus cue texts, 500 ms after the reading reached them (dictation build only).
    tq::KeptFunction<void(const std::string&)> zupanEvent;
    // Teacher gestures 0, 1, 2 (dictation build only).
    tq::KeptFunction<void(int)> teacherEvent;

    virtual void stop() = 0;
    // true: the current cue starts over and the sequence goes on; false: halts like stop.
    virtual void setPause(bool resume) = 0;
    virtual double leftPeak() const = 0;
    virtual double rightPeak() const = 0;

    // The module's one delay slot, shared with the reader's own abacus-cue deliveries: calls
    // fn(arg) after ms; timeClose cancels only the latest call scheduled.
    virtual void timePlay(std::function<void(const std::string&)> fn, double ms, std::string arg = "") = 0;
    virtual void timeClose() = 0;
    // Cancels every call still pending in the slot, the reading's own abacus-cue deliveries
    // included: a host ending a game leaves nothing of it to arrive later. A reader without
    // its own cancels the latest only.
    virtual void timeCloseAll();
};

}  // namespace speech
