#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/module/ModuleScope.h"
#include "platform/sound/SoundChannel.h"
#include "platform/time/Clock.h"
#include "src/problem/speech/CueSheet.h"
#include "src/problem/speech/Recording.h"
#include "src/problem/speech/Spot.h"

namespace speech {

// What both builds' slice players share: one cue at a time on one channel, each ended by its
// own end timer, and the module's single delay slot. Its timers and channels belong to the
// module that made the player, even when a host's call starts them, so stopping that module
// stops them all.
class SlicePlayer {
public:
    // Called with the index of the next cue when a cue has ended.
    using Complete = std::function<void(int)>;

    SlicePlayer(Complete complete, std::vector<Recording> recordings);
    // Cancels the end timer and every call still waiting in the delay slot: nothing scheduled
    // through a player runs once it is gone.
    virtual ~SlicePlayer();
    SlicePlayer(const SlicePlayer&) = delete;
    SlicePlayer& operator=(const SlicePlayer&) = delete;

    // Stops the cue before, then plays this one for its length and calls complete(index + 1);
    // a cue of length 0 completes before play returns.
    void play(const SpotPtr& cue, int index = 0);
    // Stops the slice and cancels the end timer; delayed calls are not touched.
    void stop();

    // Calls fn(arg) once after ms, in the module that asked for it (never once that module has
    // stopped); the slot remembers only this latest call.
    void timePlay(std::function<void(const std::string&)> fn, double ms, std::string arg = "");
    // Cancels the latest call made through timePlay; earlier ones still run.
    void timeClose();
    // Cancels every call made through timePlay that has not run yet.
    void timeCloseAll();

    // The channel of the slice now playing, or the stopped one before; idle at first.
    std::shared_ptr<tq::SoundChannel> soundChannel;

    double leftPeak() const;
    double rightPeak() const;

    const std::vector<Recording>& recordings() const { return recordings_; }
    // The cue table of recording `code`; an empty one where the build has no such recording.
    const CueSheet& cues(int code) const;

    // The module the player belongs to.
    tq::ModuleId owner() const { return owner_; }

private:
    tq::ModuleId owner_;
    Complete complete_;
    std::vector<Recording> recordings_;
    std::optional<tq::TimeoutId> endTimer_;
    std::optional<tq::TimeoutId> delaySlot_;
    std::set<tq::TimeoutId> delayed_;
};

}  // namespace speech
