/*
 * Runs three timer classes that share the symbol name MyTimer and checks their time fields, texts,
 * dial and end callback. A test registers one class in its library, places it, calls start and
 * then moves virtual time. The first start argument is the opening value, and a nonzero one counts
 * down to zero. The six-step and flash timers also take a limit for counting up, while the calc
 * timer takes just the callback.
 */
#include "KitFixture.h"

#include <stdexcept>
#include <utility>
#include <vector>

#include "src/student/kit/MyTimerCalc.h"
#include "src/student/kit/MyTimerFlash.h"
#include "src/student/kit/MyTimerSixStep.h"

namespace {

class TimerFixture : public KitFixture {
protected:
    template <class Timer>
    std::shared_ptr<Timer> clock() {
        // Registration has to come before place, because all three classes use the same symbol and
        // create must find the wanted one behind it.
        Timer::registerClass(*library);
        return place<Timer>("MyTimer", 200, 200, "sigan");
    }
    // Returns minutes, then seconds, as displayed. The texts have no leading zeros, so 75 seconds
    // reads "1" and "15".
    template <class Timer>
    static std::pair<std::string, std::string> shown(const Timer& t) {
        return {t.Text->text(), t.Text1->text()};
    }
    int ends = 0;
};

TEST_F(TimerFixture, AFourMinuteLimitCountsUpSecondBySecondAndEndsOnce) {
    auto t = clock<practice::sixstep::MyTimer>();
    t->start(0, 240, [this] { ++ends; });
    // The checks run before each advance, so they cover 0 to 239 and prove that the callback has
    // not come early. The 240th advance reaches 4:00 and ends the clock.
    for (int s = 0; s < 240; ++s) {
        ASSERT_EQ(t->minute * 60 + t->second, static_cast<unsigned>(s));
        ASSERT_EQ(shown(*t), std::make_pair(std::to_string(s / 60), std::to_string(s % 60)));
        ASSERT_EQ(ends, 0);
        harness.advance(1000);
    }
    EXPECT_EQ(t->minute, 4u);
    EXPECT_EQ(t->second, 0u);
    EXPECT_EQ(shown(*t), std::make_pair(std::string("4"), std::string("0")));
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(t->running());
    EXPECT_TRUE(harness.traced("ziru6zu.MyTimer.timerEnd.0  call callback function"));
    harness.advance(5000);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(t->second, 0u);
}

TEST_F(TimerFixture, TheDialTurnsOnceAMinuteCountingUp) {
    auto t = clock<practice::flash::MyTimer>();
    t->start();
    // Without a limit the dial turns 6 degrees a second and also moves within a second: 7.5 s
    // gives 45. At 60 s it is back at 0 while the minute goes up, so 75 s reads 90 again.
    const std::pair<double, double> at[] = {{7500, 45}, {15000, 90}, {45000, 270}, {60000, 0}, {75000, 90}};
    double now = 0;
    for (auto [ms, degrees] : at) {
        // The table holds times since start, so just the difference from the previous row is
        // advanced.
        harness.advance(ms - now);
        now = ms;
        EXPECT_NEAR(t->angle(), degrees, 1e-9) << ms;
    }
    EXPECT_EQ(t->minute, 1u);
    EXPECT_EQ(t->second, 15u);
    harness.advance(600000);
    EXPECT_TRUE(t->running()) << "no limit: it never ends";
}

TEST_F(TimerFixture, ACountdownShowsWhatIsLeftAndEndsAtZero) {
    auto t = clock<practice::flash::MyTimer>();
    t->start(30, 0, [this] { ++ends; });
    EXPECT_EQ(shown(*t), std::make_pair(std::string("0"), std::string("30")));
    harness.advance(15000);
    EXPECT_EQ(t->second, 15u);
    // A countdown measures the dial against its opening value: 15 of 30 seconds is half, or 180
    // degrees, where counting up for 15 seconds gives 90.
    EXPECT_NEAR(t->angle(), 180, 1e-9) << "half the disc";
    harness.advance(15000);
    EXPECT_EQ(t->second, 0u);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(harness.traced("ziru6zu.MyTimer.timerEnd.0")) << "only the six-step copy logs its end";
}

TEST_F(TimerFixture, StopHoldsTheClockAndStartBeginsAfresh) {
    auto t = clock<practice::calc::MyTimer>();
    t->start(0, [this] { ++ends; });
    harness.advance(700000);
    EXPECT_EQ(ends, 0) << "counting up never ends in this copy";
    t->stop();
    const unsigned held = t->second;
    harness.advance(5000);
    EXPECT_EQ(t->second, held);

    // The callback counts first and then throws, so the test can see that it ran once. The
    // exception must not escape from advance, and the clock must still be stopped afterwards.
    t->start(3, [this] {
        ++ends;
        throw std::runtime_error("the game failed");
    });
    EXPECT_EQ(t->second, 3u);
    harness.advance(3000);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(t->running());
}

TEST_F(TimerFixture, TheDialShowsTheElapsedQuarterOnScreen) {
    auto t = clock<practice::sixstep::MyTimer>();
    t->start(0, 240);
    harness.advance(15000);
    auto image = shot("clock-15s");
    const int cx = 200, cy = 200;
    // Needs very high red, medium or higher green and low blue, which tells the filled part of the
    // dial from the rest.
    auto orange = [](std::uint32_t p) { return ((p >> 16) & 0xff) > 0xF0 && ((p >> 8) & 0xff) > 0x70 && (p & 0xff) < 0x60; };
    EXPECT_TRUE(orange(image.pixel(cx + 20, cy - 20))) << std::hex << image.pixel(cx + 20, cy - 20);
    // Screen y grows downward, so these are the upper left, lower right and lower left quarters.
    // At 15 seconds the fill covers 90 degrees clockwise from the top, which is the upper right
    // alone.
    for (auto [dx, dy] : {std::pair{-20, -20}, {20, 20}, {-20, 20}})
        EXPECT_FALSE(orange(image.pixel(cx + dx, cy + dy))) << dx << "," << dy;
    // The total is now 40 seconds, or 240 degrees. The lower left probe lies at 225 and is
    // covered, while the upper left one lies at 315 and is not.
    harness.advance(25000);
    image = shot("clock-40s");
    EXPECT_TRUE(orange(image.pixel(cx - 20, cy + 20))) << "past the half, into the lower left";
    EXPECT_FALSE(orange(image.pixel(cx - 20, cy - 20)));
}

}  // namespace
