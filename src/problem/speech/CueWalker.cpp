/*
 * Steps through a sequence with a loop fed by next_: a step sets next_ itself, or leaves it to the
 * player's completion through stepFrom.
 */
#include "src/problem/speech/CueWalker.h"

#include <utility>

namespace speech {

void CueWalker::walk(Sequence seq, int start) {
    halt();
    host_ = tq::ModuleScope::current();
    seq_ = std::move(seq);
    stepFrom(start);
}

void CueWalker::halt() {
    // Tells a runStep still inside a host callback that its reading was halted, so it does not
    // step on.
    ++generation_;
    next_.reset();
    player().stop();
}

void CueWalker::stepFrom(int k) {
    next_ = k;
    // A nested call only leaves its index for the loop already running.
    if (stepping_) return;
    stepping_ = true;
    while (next_) {
        int i = *next_;
        next_.reset();
        runStep(i);
    }
    stepping_ = false;
}

void CueWalker::runStep(int k) {
    index_ = k;
    if (k < 0 || k >= static_cast<int>(seq_.size())) {
        ended();
        return;
    }
    // Held by value, since the host may replace seq_ during event().
    const SpotPtr cue = seq_[static_cast<std::size_t>(k)];
    if (!cue) {
        next_ = k + 1;
        return;
    }
    const unsigned generation = generation_;
    if (!event(*cue)) {
        player().play(cue, k);
        return;
    }
    // A host that played or stopped from inside its callback has taken over the reading.
    if (generation == generation_) next_ = k + 1;
}

}  // namespace speech
