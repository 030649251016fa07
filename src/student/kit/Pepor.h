#pragma once
#include <functional>
#include <memory>

#include "platform/display/MovieClip.h"
#include "platform/time/Timer.h"

namespace speech {
class VoiceReader;
}

namespace practice {

// The talking teacher of a game view: her mouth (zui) follows the loudness of the voice
// module's reading, her eyes (yan) blink at random, and her body plays one of three gestures
// at each teacher cue. Her timeline rests at frame 1 and stops at 12 and 21.
class Pepor : public tq::MovieClip {
public:
    static constexpr double TICK_MS = 20;

    Pepor();
    ~Pepor() override;

    std::shared_ptr<tq::MovieClip> yan;
    std::shared_ptr<tq::MovieClip> zui;

    // Binds the reading whose peaks move the mouth; gives the cue handler that the game sets as
    // the reading's teacherEvent.
    std::function<void(int)> init(speech::VoiceReader* reading = nullptr);
    // Starts and stops the 20 ms mouth and blink tick; it never runs without a reading.
    void playMove();
    void stopMove();
    bool moving() const;

    // Cue 0 starts the first gesture from frame 1; any other plays on from where she stopped.
    void cue(int number);

    // int(smoothed level x 25); the mouth shows frame mouth + 1.
    int mouth = 0;
    // [0] the smoothed level, [1] the held peak.
    double level[2] = {0, 0};
    int blinkCount = 0;
    int blinkWait = 0;

private:
    void tick();

    speech::VoiceReader* reading_ = nullptr;
    std::unique_ptr<tq::Timer> timer_;
    bool restarting_ = false;
};

}  // namespace practice
