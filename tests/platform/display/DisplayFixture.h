/*
 * Gives display tests a virtual clock, an 800 by 600 stage and two line buffers: console collects
 * trace output, log takes whatever a test records itself.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/app/Console.h"
#include "platform/display/Stage.h"
#include "platform/time/Clock.h"

namespace tq {

// A fresh virtual clock and stage per test, and the console captured.
class DisplayFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Clock::use(std::make_unique<VirtualClock>());
        clock = static_cast<VirtualClock*>(&Clock::get());
        stage = Stage::create(800, 600);
        previousSink = setTraceSink([this](std::string_view line) { console.emplace_back(line); });
    }
    // The sink captures this fixture, so it has to be replaced before the fixture is destroyed.
    void TearDown() override { setTraceSink(previousSink); }

    VirtualClock* clock = nullptr;
    std::shared_ptr<Stage> stage;
    std::vector<std::string> console;
    std::vector<std::string> log;
    TraceSink previousSink;
};

}  // namespace tq
