#pragma once
#include <optional>
#include <utility>

#include "platform/module/ModuleScope.h"
#include "src/problem/speech/Guarded.h"
#include "src/problem/speech/SlicePlayer.h"
#include "src/problem/speech/Spot.h"

namespace speech {

// Walks a cue sequence for a reader: event cues are handed to the reader at once, every other
// cue to the slice player, whose completion steps on. Runs of event and zero-length cues are
// handled in one loop rather than by recursion, so a long run of them, or a host that plays
// again from its completion callback, never deepens the stack.
class CueWalker {
public:
    virtual ~CueWalker() = default;

    // The index of the cue being handled; kept after the sequence ends or stops.
    int currentIndex() const { return index_; }

protected:
    // Calls a host callback in the module of the host that started the reading, never once
    // that module has stopped; a failure goes no further.
    template <typename Fn>
    void callHost(const char* what, Fn&& fn) {
        if (tq::ModuleScope::isStopped(host_)) return;
        tq::ModuleScope scope(host_);
        guarded(what, std::forward<Fn>(fn));
    }

    void walk(Sequence seq, int start);
    void halt();
    // Starts the current cue again and goes on from it.
    void resume() {
        host_ = tq::ModuleScope::current();
        stepFrom(index_);
    }
    void stepFrom(int k);

    virtual SlicePlayer& player() = 0;
    // Handles an event cue and returns true, or returns false for a cue the player plays.
    virtual bool event(const Spot& cue) = 0;
    // The sequence has played past its last cue.
    virtual void ended() = 0;

private:
    void runStep(int k);

    Sequence seq_;
    int index_ = 0;
    bool stepping_ = false;
    std::optional<int> next_;
    unsigned generation_ = 0;
    tq::ModuleId host_ = tq::ModuleScope::current();
};

}  // namespace speech
