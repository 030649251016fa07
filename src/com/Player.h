#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/display/MouseEvent.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"
#include "src/com/SceneClips.h"

namespace tq {
class Library;
}

namespace lesson {

// The lesson player's control bar: play and stop, a seek bar of one cell per scene, elapsed
// and total time, the scene tooltip, the loading bar, the volume bar and mute. Built from the
// "Player" symbol of the lesson's art; setup() wires its parts.
class Player : public tq::MovieClip {
public:
    static constexpr double kSeekWidth = 460;
    static constexpr double kVolumeWidth = 100;
    static constexpr double kMuted = 0.0001;

    // The lesson module's art library, where the scene cell symbol "Hit" is.
    static inline std::weak_ptr<tq::Library> artLibrary;

    Player();
    ~Player() override;

    void setup();

    void start(std::shared_ptr<SceneClips> sequencer, std::function<void(SceneClips&)> complete = {});
    void play_stop(bool flag = true);
    bool isPlay() const { return isPlay_; }
    double volume() const { return volume_; }
    void setVolume(double v);
    void removeEvent();
    void mousePopMove(const tq::MouseEvent& event, double x);
    void loadingStyle(unsigned sceneIndex, double fraction);
    double position() const { return position_; }

    std::function<void(SceneClips&)> complete;

    static std::string timeTxt(int seconds);

private:
    void tick();
    void seekStep(const tq::MouseEvent& e);
    void volumeStep(const tq::MouseEvent& e);
    void onPress(tq::Event& e, bool volumeZone);
    void onMove(tq::Event& e, bool volumeZone);
    void onRelease(tq::Event& e);
    void onClick(tq::Event& e);
    void drawBar(const char* layer, const char* knob, const char* zone, double length);
    // A 7-unit line from the layer's origin, replacing what the layer held.
    void drawLine(const char* layer, double length);
    void setTicking(bool on);
    bool isOver(const tq::DisplayObject* target, const char* partName) const;

    template <class T = tq::DisplayObject>
    std::shared_ptr<T> part(const char* name) const {
        return getChild<T>(name);
    }

    unsigned working_ = 0;
    bool isPlay_ = false;
    double volume_ = 0.8;
    double saved_ = 0;
    double position_ = 0;
    std::shared_ptr<SceneClips> seq_;
    int totalSeconds_ = 0;
    tq::ListenerId ticker_ = 0;
    tq::ListenerId moveSeek_ = 0, moveVolume_ = 0, release_ = 0;
    std::weak_ptr<tq::Stage> releaseStage_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace lesson
