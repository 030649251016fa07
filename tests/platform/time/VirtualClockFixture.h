#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/time/Clock.h"

namespace tq {

// A fresh virtual clock per test, and a log of what happened when ("a@10").
class VirtualClockFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Clock::use(std::make_unique<VirtualClock>());
        clock = static_cast<VirtualClock*>(&Clock::get());
    }
    VirtualClock* clock = nullptr;
    std::vector<std::string> log;
    void note(const std::string& what) { log.push_back(what + "@" + std::to_string(int(clock->now()))); }
};

}  // namespace tq
