#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Sprite.h"

namespace tq {

class SoundChannel;

// A timeline clip: frames numbered from 1, labels, a script per frame, children that exist on
// the frames where the art places them, and sounds that play with the playhead. The rules of
// a frame tick are in docs/timeline.md. A clip made in code has one empty frame.
class MovieClip : public Sprite {
public:
    MovieClip();
    ~MovieClip() override;

    int currentFrame() const { return frame_; }
    int totalFrames() const;
    // The label of the current frame or of the nearest labelled frame before it; "" for none.
    std::string currentLabel() const;
    // The label of the current frame itself; "" for none.
    std::string currentFrameLabel() const;
    const std::vector<FrameLabel>& currentLabels() const;
    // The name of the timeline's scene ("" for a clip made in code).
    const std::string& currentSceneName() const;

    bool isPlaying() const { return playing_; }
    void play();
    void stop();
    // Frame numbers are clamped to 1..totalFrames(). An unknown label throws
    // std::invalid_argument and changes nothing.
    void gotoAndStop(int frame);
    void gotoAndStop(const std::string& label);
    void gotoAndPlay(int frame);
    void gotoAndPlay(const std::string& label);
    // One frame on or back, then stopped; nothing past the ends.
    void nextFrame();
    void prevFrame();

    // The script of a frame: runs each time the frame is newly shown. One per frame; an empty
    // function removes it. The script runs inside the module that added it.
    void addFrameScript(int frame, std::function<void()> script);
    // By label; an unknown label throws std::invalid_argument.
    void addFrameScript(const std::string& label, std::function<void()> script);

    // The volume of the sounds on this clip's timeline (and on the timelines of clips within
    // it, multiplied in), 0..1.
    double volume() const { return volume_; }
    void setVolume(double v);
    double effectiveVolume() const;

    // One frame tick for every live clip: each playing timeline advances one frame, then
    // "enterFrame" goes to every display object that listens for it, then the scripts of the
    // newly shown frames run. The frame ticker (Stage) calls it.
    static void tickAll();
    // Runs the pending frame scripts of the clips within an object (the art library does this
    // after building a symbol).
    static void runPendingScripts(DisplayObject& root);

private:
    // Shows a frame: places its children, starts or moves its sounds, marks its script.
    void show(int frame);
    void runScript();
    void syncSounds(bool seek);
    void stopSounds();
    int resolve(const std::string& label) const;
    // Keeps the frame tick's lists of playing clips and of due scripts, so that it visits no others.
    void setPlaying(bool playing);
    void markScriptPending();

    int frame_ = 1;
    bool playing_ = true;
    bool scriptPending_ = true;
    bool fresh_ = true;
    std::ptrdiff_t pendingIndex_ = -1;  // in the registry's pending list, or -1
    double volume_ = 1;
    std::map<int, std::pair<std::function<void()>, ModuleId>> scripts_;
    std::vector<std::shared_ptr<SoundChannel>> channels_;  // one per timeline sound
};

}  // namespace tq
