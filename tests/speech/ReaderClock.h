#pragma once
#include <gtest/gtest.h>

#include "platform/sound/Mixer.h"
#include "platform/time/Clock.h"

namespace speech::testing {

// A reader test on the test binary's virtual clock, timed from where the test began, with the
// mixer silent on its null device.
class ReaderClock : public ::testing::Test {
protected:
    void SetUp() override {
        clock_ = dynamic_cast<tq::VirtualClock*>(&tq::Clock::get());
        ASSERT_NE(clock_, nullptr);
        tq::Mixer::get().stopAll();
        tq::Mixer::get().useNullDevice();
        t0_ = clock_->now();
    }

    double now() const { return clock_->now() - t0_; }

    tq::VirtualClock* clock_ = nullptr;
    double t0_ = 0;
};

}  // namespace speech::testing
