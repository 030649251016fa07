/*
 * Plays one cue at a time and ends it by a clock timeout, not by the sound, so pauses and missing
 * recordings keep the same pace. The end timer stops the channel, then reports index + 1. Delayed
 * host calls are tracked apart, all pending ones in delayed_ and the newest in delaySlot_, so
 * stopping a cue leaves them waiting.
 */
#include "src/problem/speech/SlicePlayer.h"

#include <utility>

#include "platform/module/ModuleCode.h"

namespace speech {

namespace {
// Codes above this are silence: pause cues, and event cues should one reach the player.
constexpr int kLastSoundCode = 5;
}

SlicePlayer::SlicePlayer(Complete complete, std::vector<Recording> recordings)
    : soundChannel(std::make_shared<tq::SoundChannel>()),
      owner_(tq::ModuleScope::current()),
      complete_(std::move(complete)),
      recordings_(std::move(recordings)) {}

SlicePlayer::~SlicePlayer() {
    soundChannel->stop();
    auto& clock = tq::Clock::get();
    if (endTimer_) clock.clearTimeout(*endTimer_);
    timeCloseAll();
}

void SlicePlayer::play(const SpotPtr& cue, int index) {
    stop();
    // The negated test also sends a NaN length straight to completion.
    if (!cue || !(cue->length > 0)) {
        if (complete_) complete_(index + 1);
        return;
    }
    tq::ModuleScope scope(owner_);
    endTimer_ = tq::Clock::get().setTimeout(cue->length, [this, index] {
        // This timer has already fired, so stop() is left with only the channel.
        endTimer_.reset();
        stop();
        if (complete_) complete_(index + 1);
    });
    // The end timer is already set, so a silent cue still lasts its length.
    if (cue->code() > kLastSoundCode) return;
    auto code = static_cast<std::size_t>(cue->code());
    if (code < recordings_.size() && recordings_[code].sound) soundChannel = recordings_[code].sound->play(cue->start());
}

void SlicePlayer::stop() {
    soundChannel->stop();
    if (endTimer_) {
        tq::Clock::get().clearTimeout(*endTimer_);
        endTimer_.reset();
    }
}

void SlicePlayer::timePlay(std::function<void(const std::string&)> fn, double ms, std::string arg) {
    // Read before the scope switches to the owner, so fn later runs in the module that asked.
    const tq::ModuleId caller = tq::ModuleScope::current();
    // The callback needs its own id, which exists only once setTimeout returns; the holder is
    // filled in afterwards.
    auto holder = std::make_shared<tq::TimeoutId>(0);
    tq::ModuleScope scope(owner_);
    // fn may be the code of the module that loaded this one: kept, so that code stays open.
    fn = tq::ModuleCode::keep(std::move(fn));
    auto id = tq::Clock::get().setTimeout(ms, [this, holder, caller, fn = std::move(fn), arg = std::move(arg)] {
        delayed_.erase(*holder);
        if (!fn || tq::ModuleScope::isStopped(caller)) return;
        tq::ModuleScope back(caller);
        fn(arg);
    });
    *holder = id;
    delayed_.insert(id);
    delaySlot_ = id;
}

void SlicePlayer::timeClose() {
    if (!delaySlot_) return;
    tq::Clock::get().clearTimeout(*delaySlot_);
    delayed_.erase(*delaySlot_);
    // The slot does not fall back to an earlier call, so a second timeClose in a row does nothing.
    delaySlot_.reset();
}

void SlicePlayer::timeCloseAll() {
    auto& clock = tq::Clock::get();
    for (auto id : delayed_) clock.clearTimeout(id);
    delayed_.clear();
    delaySlot_.reset();
}

const CueSheet& SlicePlayer::cues(int code) const {
    static const CueSheet none;
    if (code < 0 || code >= static_cast<int>(recordings_.size())) return none;
    return recordings_[static_cast<std::size_t>(code)].cues;
}

double SlicePlayer::leftPeak() const { return soundChannel->leftPeak(); }
double SlicePlayer::rightPeak() const { return soundChannel->rightPeak(); }

}  // namespace speech
