#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"
#include "src/SceneList.h"
#include "src/com/SegmentController.h"

namespace lesson {

// One scene of the lesson: its entry in the scene list and, once arrived, its segment.
struct Scene {
    std::string name;
    std::string help;
    int numFrames = 0;
    std::shared_ptr<tq::MovieClip> labels;  // the segment's root; empty until it arrives
};

// The lesson player's scene sequencer: the segments as one timeline of scenes. It shows one
// segment at a time (the current scene's) as its only child and carries the volume to it.
class SceneClips : public tq::Sprite {
public:
    SceneClips();

    int currentFrame() const;
    const Scene* currentScene() const;
    int totalFrames = 0;
    unsigned index = 0;
    std::vector<Scene> scenes;

    void play();
    void stop();
    void playFrom(int frame, const std::string& sceneName);
    void stopAt(int frame, const std::string& sceneName);

    // Takes an arrived segment root for a scene index; the root of scene 0 brings the list.
    // False when the root cannot be used (no segment controller, no list, beyond the list).
    bool addScene(const std::shared_ptr<tq::DisplayObject>& root, unsigned sceneIndex = 0);
    // The end hook every segment calls at its last frame.
    void endFrame();
    // Called when the end hook has rewound the lesson to its first frame, stopped.
    std::function<void()> rewound;

    void setVolume(double v);
    double volume() const;

private:
    // Makes the scene at index current; false when its segment has not arrived.
    bool show();
    bool select(const std::string& sceneName);
    void listStep(const SceneList& list);
    void detachShown();

    static SegmentController* controller(const std::shared_ptr<tq::MovieClip>& root);

    std::map<std::string, unsigned> names_;
    std::shared_ptr<tq::MovieClip> current_;
    std::optional<double> volume_;
};

}  // namespace lesson
