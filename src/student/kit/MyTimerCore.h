#pragma once
#include <functional>
#include <memory>

#include "platform/display/MovieClip.h"
#include "platform/display/Shape.h"
#include "platform/display/TextField.h"
#include "platform/time/Timer.h"

namespace practice {

// The practice clock (sigan in the game views): a disc that fills clockwise from twelve
// o'clock under a wedge mask, with the minutes (Text) and seconds (Text1) beside it. It counts
// up, one turn a minute, optionally to a limit, or down from a countdown, one turn over the
// whole count. The dial is redrawn every 30 ms from the clock's time since the last whole
// second, so late timer calls never make it drift from the count. Three copies differ in how
// they start and end (MyTimerSixStep.h, MyTimerFlash.h, MyTimerCalc.h).
class MyTimerCore : public tq::MovieClip {
public:
    static constexpr double DIAL_MS = 30;
    static constexpr double SECOND_MS = 1000;

    MyTimerCore();
    ~MyTimerCore() override;

    // The minutes and seconds shown now.
    unsigned minute = 0;
    unsigned second = 0;
    // Called when the count ends, after both timers have stopped; a failure is ignored.
    std::function<void()> complete;

    // Stops both timers; the dial and numbers stay as they are.
    void stop();
    bool running() const;

    // The wedge angle last drawn, in degrees (0 to 360).
    double angle() const { return angle_; }
    // The seconds shown now.
    double value() const { return value_; }
    const std::shared_ptr<tq::Shape>& wedge() const { return mask_; }

    std::shared_ptr<tq::TextField> Text;
    std::shared_ptr<tq::TextField> Text1;
    std::shared_ptr<tq::DisplayObject> color;

protected:
    // countdown > 0 counts down to 0; otherwise up, ending after limit seconds (0: never).
    void begin(double countdown, double limit, std::function<void()> end);
    // The end of the count: stops and calls complete.
    virtual void timerEnd();

private:
    void show(double v);
    void drawWedge(double degrees);
    void onDial();
    void onSecond();

    double radius_ = 0;
    double degreesPerSecond_ = 6;
    int step_ = 1;
    double value_ = 0;
    double anchor_ = 0;
    double angle_ = 0;
    std::shared_ptr<tq::Shape> mask_;
    std::unique_ptr<tq::Timer> dial_;
    std::unique_ptr<tq::Timer> seconds_;
};

}  // namespace practice
