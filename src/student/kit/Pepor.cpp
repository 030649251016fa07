/*
 * Animates a figure from three sources: cues move the body's timeline, the reading's peaks choose
 * the mouth frame, and a tick counter starts the blinks. Mouth and blinks share one timer, which
 * playMove starts only once init has bound a reading.
 */
#include "src/student/kit/Pepor.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "src/problem/speech/VoiceReader.h"

namespace practice {

namespace {
double uniform() {
    static std::mt19937 engine{std::random_device{}()};
    return std::uniform_real_distribution<double>(0.0, 1.0)(engine);
}
}  // namespace

Pepor::Pepor() {
    yan = getChild<tq::MovieClip>("yan");
    zui = getChild<tq::MovieClip>("zui");
    if (yan) {
        // One blink plays through and comes to rest open.
        tq::MovieClip* eyes = yan.get();
        // The clip holds this script itself, so it captures a plain pointer; a shared one would
        // keep the clip alive.
        yan->addFrameScript(1, [eyes] { eyes->stop(); });
        yan->gotoAndStop(1);
    }
    if (zui) zui->gotoAndStop(1);
    addFrameScript(1, [this] {
        if (!restarting_) stop();
    });
    addFrameScript(12, [this] { stop(); });
    addFrameScript(21, [this] { stop(); });
    timer_ = std::make_unique<tq::Timer>(TICK_MS);
    timer_->addEventListener(tq::Timer::TIMER, [this](tq::Event&) { tick(); });
}

Pepor::~Pepor() = default;

std::function<void(int)> Pepor::init(speech::VoiceReader* reading) {
    reading_ = reading;
    // The handler may outlive the figure, so it holds her weakly and then does nothing.
    std::weak_ptr<Pepor> teacher = self<Pepor>();
    return [teacher](int number) {
        if (auto t = teacher.lock()) t->cue(number);
    };
}

void Pepor::playMove() {
    if (reading_) timer_->start();
}

void Pepor::stopMove() { timer_->stop(); }

bool Pepor::moving() const { return timer_->running(); }

void Pepor::cue(int number) {
    if (number != 0) {
        play();
        return;
    }
    // Frame 1 stops the clip when a gesture wraps round to it, not when a cue starts there.
    restarting_ = true;
    gotoAndPlay(1);
    restarting_ = false;
}

void Pepor::tick() {
    if (!reading_) return;
    // The held peak jumps up at once and falls 0.1 a tick, while the level closes 40% of the gap.
    // From rest, a peak sum of 1 gives level 0.4, mouth 10 and frame 11.
    level[1] = std::max(level[1], reading_->leftPeak() + reading_->rightPeak());
    level[0] += (level[1] - level[0]) * 0.4;
    level[1] -= 0.1;
    mouth = static_cast<int>(level[0] * 25);
    if (zui) zui->gotoAndStop(mouth + 1);

    // Both counters start at 0, so the first tick blinks; later waits are drawn from about 50 to
    // 100 ticks, one to two seconds.
    if (blinkCount >= blinkWait) {
        if (yan) yan->play();
        blinkWait = static_cast<int>(uniform() * 50 + 50);
        blinkCount = 0;
    } else {
        ++blinkCount;
    }
}

}  // namespace practice
