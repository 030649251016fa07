/*
 * Moves clips along their timelines, runs the scripts of newly shown frames and keeps timeline
 * sounds in step with the playhead. Every move to another frame goes through show, which places
 * the children and marks the script as due. The script then runs from runPendingScripts after a
 * direct jump, or from the last phase of tickAll. The registry's playing and pending lists hold
 * raw pointers, so a clip enters itself on construction and must take itself out on destruction.
 */
#include "platform/display/MovieClip.h"

#include <algorithm>
#include <stdexcept>

#include "platform/app/Console.h"
#include "platform/display/DisplayRegistry.h"
#include "platform/display/Stage.h"
#include "platform/sound/Sound.h"
#include "platform/sound/SoundChannel.h"
#include "platform/module/ModuleCode.h"

namespace tq {

namespace {

const std::vector<FrameLabel> kNoLabels;
const std::string kNoScene;

// Null for an object not (or not yet) held by a shared pointer.
template <class T>
std::shared_ptr<T> shared(T* object) {
    try {
        // Shares ownership with the object's existing owner but points at T, so no cast of the
        // shared pointer is needed.
        return std::shared_ptr<T>(object->shared_from_this(), object);
    } catch (const std::bad_weak_ptr&) {
        return nullptr;
    }
}

// The pending list is compacted as it grows, in case no tick comes to empty it.
std::size_t g_compactPendingAt = 64;

// Parents come before their children. The shared pointers keep each clip alive while scripts
// rearrange the tree; a clip without an owner is left out, though its children are still visited.
void collectClips(DisplayObject& object, std::vector<std::shared_ptr<MovieClip>>& out) {
    if (auto* clip = dynamic_cast<MovieClip*>(&object)) {
        if (auto p = shared(clip)) out.push_back(std::move(p));
    }
    if (auto* c = dynamic_cast<DisplayObjectContainer*>(&object)) {
        for (auto& child : c->children()) collectClips(*child, out);
    }
}

double frameMs() {
    auto stage = Stage::current();
    double fps = stage ? stage->frameRate() : 30;
    // A missing stage or a rate of zero or less counts as 30 frames per second; a rate of 25 gives
    // 40 ms.
    return 1000.0 / (fps > 0 ? fps : 30);
}

}  // namespace

MovieClip::MovieClip() {
    // Entered directly, because playing_ starts out true and setPlaying(true) would return without
    // listing the clip.
    DisplayRegistry::get().playing.emplace(serial(), this);
    markScriptPending();
}

MovieClip::~MovieClip() {
    auto& registry = DisplayRegistry::get();
    registry.playing.erase(serial());
    // The slot is nulled, not erased, since erasing would shift the entries behind it and make
    // their stored indexes wrong.
    if (pendingIndex_ >= 0) registry.pending[pendingIndex_] = nullptr;
    stopSounds();
}

void MovieClip::setPlaying(bool playing) {
    if (playing == playing_) return;
    playing_ = playing;
    auto& registry = DisplayRegistry::get();
    if (playing) {
        registry.playing.emplace(serial(), this);
    } else {
        registry.playing.erase(serial());
    }
}

void MovieClip::markScriptPending() {
    scriptPending_ = true;
    // A clip has at most one slot. One already listed needs only its flag set, as the flag is what
    // decides whether the script runs.
    if (pendingIndex_ >= 0) return;
    auto& list = DisplayRegistry::get().pending;
    // Drops dead and already run entries once the list reaches the threshold, then sets the next
    // threshold to twice what stayed, at least 64. With 50 of 64 still due, the next compaction
    // comes at 100.
    if (list.size() >= g_compactPendingAt) {
        std::size_t kept = 0;
        for (MovieClip* clip : list) {
            if (!clip) continue;
            if (!clip->scriptPending_) {
                clip->pendingIndex_ = -1;
                continue;
            }
            clip->pendingIndex_ = static_cast<std::ptrdiff_t>(kept);
            // kept never runs ahead of the reading position, so no unread entry is overwritten.
            list[kept++] = clip;
        }
        list.resize(kept);
        g_compactPendingAt = std::max<std::size_t>(64, 2 * kept);
    }
    pendingIndex_ = static_cast<std::ptrdiff_t>(list.size());
    list.push_back(this);
}

int MovieClip::totalFrames() const { return timeline() ? timeline()->totalFrames : 1; }

const std::vector<FrameLabel>& MovieClip::currentLabels() const { return timeline() ? timeline()->labels : kNoLabels; }

std::string MovieClip::currentLabel() const {
    std::string label;
    for (auto& l : currentLabels()) {
        // The last match in list order wins, so this relies on labels sorted by frame. With labels
        // on frames 1 and 10, frame 7 gives the first.
        if (l.frame <= frame_) label = l.name;
    }
    return label;
}

std::string MovieClip::currentFrameLabel() const {
    for (auto& l : currentLabels()) {
        if (l.frame == frame_) return l.name;
    }
    return {};
}

const std::string& MovieClip::currentSceneName() const { return timeline() ? timeline()->scene : kNoScene; }

int MovieClip::resolve(const std::string& label) const {
    int f = timeline() ? timeline()->frameOf(label) : 0;
    // The label overloads resolve before they touch any state, which is why an unknown label
    // leaves the clip as it was.
    if (f <= 0) throw std::invalid_argument("no frame label \"" + label + "\" in " + (name().empty() ? "a clip" : name()));
    return f;
}

void MovieClip::play() {
    // Without this return, play() on a running clip would seek and restart its sounds.
    if (playing_) return;
    setPlaying(true);
    syncSounds(true);
}

void MovieClip::stop() {
    setPlaying(false);
    stopSounds();
}

void MovieClip::gotoAndStop(int frame) {
    setPlaying(false);
    stopSounds();
    frame = std::clamp(frame, 1, totalFrames());
    // Going to the frame already shown does not place it again or rerun its script.
    if (frame == frame_) return;
    show(frame);
    // Inside a BuildScope the script stays pending for whoever runs the scripts afterwards;
    // otherwise it runs before this call returns, along with those due in clips within.
    if (!BuildScope::active()) runPendingScripts(*this);
}

void MovieClip::gotoAndStop(const std::string& label) { gotoAndStop(resolve(label)); }

void MovieClip::gotoAndPlay(int frame) {
    setPlaying(true);
    frame = std::clamp(frame, 1, totalFrames());
    if (frame != frame_) {
        show(frame);
        if (!BuildScope::active()) runPendingScripts(*this);
    }
    // A script of the new frame may have stopped or moved the clip.
    if (playing_) syncSounds(true);
}

void MovieClip::gotoAndPlay(const std::string& label) { gotoAndPlay(resolve(label)); }

void MovieClip::nextFrame() {
    if (frame_ < totalFrames()) {
        gotoAndStop(frame_ + 1);
    } else {
        stop();
    }
}

void MovieClip::prevFrame() {
    if (frame_ > 1) {
        gotoAndStop(frame_ - 1);
    } else {
        stop();
    }
}

void MovieClip::addFrameScript(int frame, std::function<void()> script) {
    if (script) {
        // The current module is stored beside the script so that runScript can enter it again,
        // whoever moves the playhead.
        scripts_[frame] = {ModuleCode::keep(std::move(script)), ModuleScope::current()};
    } else {
        scripts_.erase(frame);
    }
}

void MovieClip::addFrameScript(const std::string& label, std::function<void()> script) {
    addFrameScript(resolve(label), std::move(script));
}

void MovieClip::setVolume(double v) {
    volume_ = std::clamp(v, 0.0, 1.0);
    // The clips within hear it too.
    std::vector<std::shared_ptr<MovieClip>> clips;
    collectClips(*this, clips);
    auto update = [](MovieClip& clip) {
        for (auto& ch : clip.channels_) {
            if (ch) ch->setVolume(clip.effectiveVolume());
        }
    };
    // Updated separately because collectClips omits this clip when no shared pointer holds it; the
    // check below avoids doing it twice.
    update(*this);
    for (auto& clip : clips) {
        if (clip.get() != this) update(*clip);
    }
}

double MovieClip::effectiveVolume() const {
    double v = volume_;
    for (const DisplayObject* p = parent(); p; p = p->parent()) {
        // Volumes multiply up the tree: a clip at 0.5 inside one at 0.5 plays at 0.25. Parents
        // that are not clips do not count.
        if (auto* clip = dynamic_cast<const MovieClip*>(p)) v *= clip->volume_;
    }
    return v;
}

// Leaves sounds to the callers: gotoAndStop has stopped them beforehand, while gotoAndPlay and
// tickAll call syncSounds afterwards.
void MovieClip::show(int frame) {
    frame_ = frame;
    placeFrame(frame);
    markScriptPending();
    markChanged();
}

void MovieClip::runScript() {
    // Cleared before the script runs, so that a script which shows another frame can mark the clip
    // again without losing the mark.
    scriptPending_ = false;
    if (fresh_) {
        // The first frame of a new clip: its sounds start as it is first shown.
        fresh_ = false;
        if (playing_) syncSounds(false);
    }
    auto it = scripts_.find(frame_);
    if (it == scripts_.end()) return;
    auto [fn, module] = it->second;  // the script may replace itself
    if (ModuleScope::isStopped(module)) return;
    ModuleScope scope(module);
    try {
        fn();
    } catch (const std::exception& e) {
        trace("Error in the script of frame " + std::to_string(frame_) + " of " + (name().empty() ? "a clip" : name()) +
              ": " + e.what());
    } catch (...) {
        trace("Error in the script of frame " + std::to_string(frame_) + " of " + (name().empty() ? "a clip" : name()));
    }
}

// With seek, sounds restart at the place that matches the playhead; without it, running sounds are
// left alone and only those beginning on this very frame start.
void MovieClip::syncSounds(bool seek) {
    if (!timeline() || timeline()->sounds.empty() || !source()) return;
    const auto& sounds = timeline()->sounds;
    // channels_ runs parallel to the timeline's sounds, index for index.
    channels_.resize(sounds.size());
    for (std::size_t i = 0; i < sounds.size(); ++i) {
        auto& channel = channels_[i];
        int into = frame_ - sounds[i].frame;
        // A sound whose first frame lies ahead is stopped, which silences later sounds when the
        // playhead jumps back.
        if (!playing_ || into < 0) {
            if (channel) channel->stop();
            channel.reset();
            continue;
        }
        bool running = channel && channel->playing();
        if (!seek && (running || into > 0)) continue;
        const Sound* sound = source()->sound(sounds[i].sound);
        if (channel) channel->stop();
        channel.reset();
        if (!sound) continue;
        // A sound that begins on frame 10, with the playhead on 16 at 30 frames per second, starts
        // 200 ms in. One already over by then stays silent.
        double offset = into * frameMs();
        if (offset >= sound->length()) continue;
        ModuleScope scope(module());
        channel = sound->play(offset, effectiveVolume());
    }
}

void MovieClip::stopSounds() {
    for (auto& ch : channels_) {
        if (ch) ch->stop();
        ch.reset();
    }
}

void MovieClip::runPendingScripts(DisplayObject& root) {
    std::vector<std::shared_ptr<MovieClip>> clips;
    collectClips(root, clips);
    // A root not held by a shared pointer (yet) is not collected; its own script still runs.
    auto* rootClip = dynamic_cast<MovieClip*>(&root);
    // collectClips puts the root first when it can be held, so checking the front is enough to
    // tell whether it was left out.
    if (rootClip && rootClip->scriptPending_ && (clips.empty() || clips.front().get() != rootClip)) {
        rootClip->runScript();
    }
    for (auto& clip : clips) {
        // Checked again here, since an earlier script may already have run this one by moving the
        // clip.
        if (clip->scriptPending_) clip->runScript();
    }
}

void MovieClip::tickAll() {
    auto& registry = DisplayRegistry::get();
    {
        std::vector<std::shared_ptr<MovieClip>> playing;
        playing.reserve(registry.playing.size());
        for (auto it = registry.playing.begin(); it != registry.playing.end();) {
            MovieClip* clip = it->second;
            // A stopped module's clips never play again.
            if (ModuleScope::isStopped(clip->module())) {
                it = registry.playing.erase(it);
                continue;
            }
            // Stepping can change the registry's list, so the clips are first copied out and kept
            // alive.
            if (auto p = shared(clip)) playing.push_back(std::move(p));
            ++it;
        }
        // Holds back scripts while timelines advance, so that none runs before every playing clip
        // has moved and enterFrame has been sent.
        BuildScope building;
        for (auto& clip : playing) {
            if (!clip->playing_) continue;  // stopped by another clip's step
            int total = clip->totalFrames();
            if (total <= 1) continue;
            // The last frame wraps to the first: of 5 frames, 4 leads to 5 and 5 to 1. The wrap
            // also seeks, so sounds of the previous round do not run on.
            int next = clip->frame_ < total ? clip->frame_ + 1 : 1;
            ModuleScope scope(clip->module());
            clip->show(next);
            clip->syncSounds(next == 1);
        }
    }
    {
        static const std::string enterFrame = Event::ENTER_FRAME;
        std::vector<std::shared_ptr<DisplayObject>> listening;
        for (auto it = registry.enterFrame.begin(); it != registry.enterFrame.end();) {
            if (!it->second->hasEventListener(enterFrame)) {
                // Objects that no longer listen are dropped here, during the tick.
                it = registry.enterFrame.erase(it);
                continue;
            }
            if (auto p = shared(it->second)) listening.push_back(std::move(p));
            ++it;
        }
        for (auto& object : listening) {
            Event e(enterFrame);
            object->dispatchEvent(e);
        }
    }
    // Scripts may show further frames (whose scripts then run at once) or build new clips.
    for (int pass = 0; pass < 8; ++pass) {
        std::vector<MovieClip*> listed;
        // Taking the whole list away lets clips marked during this pass gather in a fresh one for
        // the next pass.
        listed.swap(registry.pending);
        std::vector<std::shared_ptr<MovieClip>> pending;
        for (MovieClip* clip : listed) {
            if (!clip) continue;
            clip->pendingIndex_ = -1;
            // Run meanwhile, or of a stopped module: not due until a frame is shown again.
            if (!clip->scriptPending_ || ModuleScope::isStopped(clip->module())) continue;
            if (auto p = shared(clip)) {
                pending.push_back(std::move(p));
            } else {
                clip->markScriptPending();  // not held by a shared pointer yet: later
            }
        }
        if (pending.empty()) break;
        auto bySerial = [](const auto& a, const auto& b) { return a->serial() < b->serial(); };
        // Scripts run in order of serial number; the check skips the sort when the list is already
        // in order.
        if (!std::is_sorted(pending.begin(), pending.end(), bySerial)) std::sort(pending.begin(), pending.end(), bySerial);
        for (auto& clip : pending) {
            if (clip->scriptPending_) clip->runScript();
        }
    }
}

}  // namespace tq
