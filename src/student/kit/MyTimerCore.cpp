/*
 * Runs a clock from two timers: one counts whole seconds and ends the count, the other redraws the
 * wedge between them. Starting a count sets the direction and the degrees per second, then shows
 * the first value. Each second steps the value, rewrites the numbers and sets the anchor again,
 * from which the dial timer measures elapsed time.
 */
#include "src/student/kit/MyTimerCore.h"

#include <cmath>
#include <exception>
#include <string>

#include "platform/display/Stage.h"

namespace practice {

namespace {
constexpr double kRadians = 0.017453292519943295;
constexpr double kQuarterTurn = 1.5707963267948966;
}  // namespace

MyTimerCore::MyTimerCore() {
    Text = getChild<tq::TextField>("Text");
    Text1 = getChild<tq::TextField>("Text1");
    color = getChildByName("color");
    // The disc's width, not its radius: the wedge's corners then lie outside the disc, so the
    // polygon covers every part of it that is due.
    radius_ = color ? color->width() : 0;
    mask_ = std::make_shared<tq::Shape>();
    mask_->setName("mask");
    addChild(mask_);
    if (color) color->setMask(mask_);

    dial_ = std::make_unique<tq::Timer>(DIAL_MS);
    dial_->addEventListener(tq::Timer::TIMER, [this](tq::Event&) { onDial(); });
    seconds_ = std::make_unique<tq::Timer>(SECOND_MS);
    seconds_->addEventListener(tq::Timer::TIMER, [this](tq::Event&) { onSecond(); });
    seconds_->addEventListener(tq::Timer::TIMER_COMPLETE, [this](tq::Event&) { timerEnd(); });
}

MyTimerCore::~MyTimerCore() = default;

bool MyTimerCore::running() const { return seconds_->running(); }

void MyTimerCore::begin(double countdown, double limit, std::function<void()> end) {
    // The reset must come before show(), which works out the anchor from currentCount(): a count
    // left from an earlier run would put the dial ahead.
    seconds_->reset();
    anchor_ = tq::Clock::get().now();
    if (countdown > 0) {
        degreesPerSecond_ = 360 / countdown;
        step_ = -1;
        value_ = countdown;
        // The cast drops any fraction: a countdown of 90.5 ticks 90 times.
        seconds_->setRepeatCount(static_cast<int>(countdown));
    } else {
        degreesPerSecond_ = 6;
        step_ = 1;
        value_ = 0;
        seconds_->setRepeatCount(limit > 0 ? static_cast<int>(limit) : 0);
    }
    complete = std::move(end);
    show(value_);
    dial_->start();
    seconds_->start();
}

void MyTimerCore::stop() {
    dial_->stop();
    seconds_->stop();
}

void MyTimerCore::timerEnd() {
    stop();
    if (!complete) return;
    try {
        complete();
    } catch (const std::exception&) {
        // The game's end failed; the clock has stopped either way.
    }
}

void MyTimerCore::show(double v) {
    // With a countdown of 60 the rate is 6 degrees a second, so 45 left gives 360 - 270 = 90;
    // counting up, 15 gives 450, which drawWedge brings to 90 too.
    drawWedge(std::floor(360 + degreesPerSecond_ * v * step_));
    // Places the anchor at the start of the count as the ticks tell it: after 15 ticks it lies
    // 15000 ms back, and onDial gets the same 90 degrees.
    anchor_ = tq::Clock::get().now() - SECOND_MS * seconds_->currentCount();
    const double whole = std::floor(v);
    minute = static_cast<unsigned>(std::floor(whole / 60));
    second = static_cast<unsigned>(std::fmod(whole, 60));
    if (Text) Text->setText(std::to_string(minute));
    if (Text1) Text1->setText(std::to_string(second));
}

void MyTimerCore::onDial() {
    drawWedge(degreesPerSecond_ * (tq::Clock::get().now() - anchor_) / SECOND_MS);
    tq::Stage::requestRedraw();
}

void MyTimerCore::onSecond() {
    value_ += step_;
    show(value_);
    tq::Stage::requestRedraw();
}

void MyTimerCore::drawWedge(double degrees) {
    double a = std::fmod(degrees, 360);
    // fmod keeps the sign of its input, so a negative angle is moved up into the range; a full 360
    // becomes 0, an empty wedge.
    if (a < 0) a += 360;
    angle_ = a;
    auto& g = mask_->graphics();
    g.clear();
    g.beginFill(0x000000);
    g.moveTo(0, 0);
    g.lineTo(0, -radius_);
    // Corners every 30 degrees, clockwise on screen from twelve o'clock.
    auto corner = [&](double at) {
        // The quarter turn puts 0 degrees at the top, since y grows downwards: at 0 the corner is
        // (0, -radius_).
        const double r = at * kRadians - kQuarterTurn;
        g.lineTo(std::cos(r) * radius_, std::sin(r) * radius_);
    };
    // For 100 degrees this adds corners at 0, 30, 60 and 90, and the call after it closes the
    // wedge at exactly 100.
    for (int i = 0; i < a; i += 30) corner(i);
    corner(a);
    g.endFill();
}

}  // namespace practice
