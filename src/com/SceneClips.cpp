/*
 * Joins separately arriving segments into one timeline. addScene must first receive the root for
 * index 0, whose list fills scenes and names_; later roots only fill slots of that list. play,
 * stop, playFrom and stopAt pass through show(), which swaps the single child and gives it the
 * stored volume, before they touch the segment's controller or timeline. When a segment reaches
 * its end, its hook calls endFrame, which moves to the next scene, holds, or rewinds.
 */
#include "src/com/SceneClips.h"

namespace lesson {

SceneClips::SceneClips() = default;

SegmentController* SceneClips::controller(const std::shared_ptr<tq::MovieClip>& root) {
    return dynamic_cast<SegmentController*>(root.get());
}

int SceneClips::currentFrame() const { return current_ ? current_->currentFrame() : 1; }

const Scene* SceneClips::currentScene() const { return index < scenes.size() ? &scenes[index] : nullptr; }

bool SceneClips::select(const std::string& sceneName) {
    auto it = names_.find(sceneName);
    // An unknown name falls back to index 0, the first scene, instead of failing.
    const unsigned wanted = it == names_.end() ? 0 : it->second;
    // A scene whose segment has not arrived yet cannot be shown: stay where we are.
    if (wanted >= scenes.size() || !scenes[wanted].labels) return false;
    index = wanted;
    return true;
}

void SceneClips::detachShown() {
    if (numChildren() == 0) return;
    auto child = std::dynamic_pointer_cast<tq::MovieClip>(getChildAt(0));
    if (child) {
        // Stop the outgoing segment before it is removed, so it does not run on unseen.
        child->stop();
        if (auto* seg = controller(child)) seg->setIsPlayin(false);
    }
    removeChildAt(0);
}

bool SceneClips::show() {
    if (index >= scenes.size() || !scenes[index].labels) return false;
    const auto& root = scenes[index].labels;
    // Already the shown child: returning here avoids a detach that would stop a playing segment.
    if (current_ == root && root->parent() == this) return true;
    detachShown();
    current_ = root;
    if (volume_) current_->setVolume(*volume_);
    addChild(current_);
    return true;
}

void SceneClips::play() {
    if (!show()) return;
    // Held on its last frame (a seek to a scene's end), the timeline would wrap to frame 1
    // before the segment's end check saw that frame: go on as that check would.
    if (current_->totalFrames() > 1 && current_->currentFrame() == current_->totalFrames()) {
        // On the last scene this rewinds and leaves the lesson stopped, so play() need not end in
        // playing.
        endFrame();
        return;
    }
    if (auto* seg = controller(current_)) seg->setIsPlayin(true);
    current_->play();
}

void SceneClips::stop() {
    if (!show()) return;
    if (auto* seg = controller(current_)) seg->setIsPlayin(false);
    current_->stop();
}

void SceneClips::playFrom(int frame, const std::string& sceneName) {
    if (!select(sceneName) || !show()) return;
    if (auto* seg = controller(current_)) seg->setIsPlayin(true);
    current_->gotoAndPlay(frame);
}

void SceneClips::stopAt(int frame, const std::string& sceneName) {
    if (!select(sceneName) || !show()) return;
    auto* seg = controller(current_);
    if (seg) seg->setIsPlayin(false);
    current_->gotoAndStop(frame);
    // jump() comes after the seek because it resynchronises to the frame just reached.
    if (seg) seg->jump();
}

// A new list drops every earlier segment, so those must be added again; a repeated name maps to
// its later index.
void SceneClips::listStep(const SceneList& list) {
    names_.clear();
    totalFrames = list.totalFrames;
    scenes.clear();
    detachShown();
    current_.reset();
    for (const auto& entry : list.scenes) {
        names_[entry.name] = static_cast<unsigned>(scenes.size());
        scenes.push_back({entry.name, entry.help, entry.numFrames, nullptr});
    }
}

bool SceneClips::addScene(const std::shared_ptr<tq::DisplayObject>& object, unsigned sceneIndex) {
    auto root = std::dynamic_pointer_cast<tq::MovieClip>(object);
    auto* seg = controller(root);
    if (!seg) return false;
    if (sceneIndex == 0) {
        if (!seg->sceneList()) return false;
        index = 0;
        listStep(*seg->sceneList());
        if (scenes.empty()) return false;
        scenes[0].labels = root;
        show();
    } else {
        if (sceneIndex >= scenes.size()) return false;
        scenes[sceneIndex].labels = root;
    }
    root->stop();
    seg->setIsPlayin(false);
    std::weak_ptr<SceneClips> self = this->self<SceneClips>();
    // The hook holds a weak reference: the sequencer owns the segment, so a strong one would form
    // a cycle and keep both alive.
    seg->setEndFrame([self] {
        if (auto s = self.lock()) s->endFrame();
    });
    return true;
}

void SceneClips::endFrame() {
    if (scenes.empty()) return;
    // With 3 scenes, index 2 gives 3 >= 3: back to frame 1 of scene 0, stopped. Index 0 tries
    // scene 1.
    if (index + 1 >= scenes.size()) {
        stopAt(1, scenes[0].name);
        if (auto* seg = controller(current_)) seg->setIsPlayin(false);
        if (rewound) rewound();
    } else if (scenes[index + 1].labels) {
        playFrom(1, scenes[index + 1].name);
    } else {
        // The next segment has not arrived: hold at the end of this one.
        stop();
    }
}

void SceneClips::setVolume(double v) {
    volume_ = v;
    if (current_) current_->setVolume(v);
}

double SceneClips::volume() const {
    if (current_) return current_->volume();
    return volume_.value_or(1);
}

}  // namespace lesson
