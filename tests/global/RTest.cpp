/*
 * Checks R's delayed calls, zero-padding and printing. The timer tests get a fresh virtual clock,
 * so time moves only through advance(); the print test collects trace lines in a temporary sink
 * and then restores the old one.
 */
#include <gtest/gtest.h>

#include "platform/app/Console.h"
#include "platform/time/Clock.h"
#include "src/global/R.h"

namespace {

struct VirtualTime : ::testing::Test {
    void SetUp() override {
        tq::Clock::use(std::make_unique<tq::VirtualClock>());
        clock = static_cast<tq::VirtualClock*>(&tq::Clock::get());
    }
    tq::VirtualClock* clock = nullptr;
};

TEST_F(VirtualTime, TimeoutDefaultsToOneMillisecond) {
    int calls = 0;
    R::timeout([&] { ++calls; });
    clock->advance(0.5);
    EXPECT_EQ(calls, 0);
    clock->advance(0.5);
    EXPECT_EQ(calls, 1);
}

TEST_F(VirtualTime, OnlyTheLastTimeoutCanBeClosed) {
    std::vector<int> fired;
    R::timeout([&] { fired.push_back(1); }, 10);
    R::timeout([&] { fired.push_back(2); }, 10);
    // Both calls are due at 10 ms, but the second took over as the one to close, so the first
    // still fires.
    R::timeClose();
    clock->advance(20);
    EXPECT_EQ(fired, std::vector<int>{1});
    R::timeClose();  // after it fired: nothing
    R::timeout([&] { fired.push_back(3); }, 5);
    clock->advance(5);
    EXPECT_EQ(fired, (std::vector<int>{1, 3}));
}

TEST(RTools, ZeroPadsToWidth) {
    // Padding never shortens: "123" at width 2 stays whole.
    const std::tuple<const char*, unsigned, const char*> cases[] = {
        {"7", 2, "07"}, {"12", 2, "12"}, {"5", 3, "005"}, {"", 3, "000"}, {"123", 2, "123"}};
    for (auto [text, width, expected] : cases) EXPECT_EQ(R::zero(text, width), expected) << text;
}

TEST(RTools, PrintWritesKeyAndValuePerLine) {
    std::vector<std::string> lines;
    auto old = tq::setTraceSink([&](std::string_view l) { lines.emplace_back(l); });
    R::print(nlohmann::json::object());
    EXPECT_TRUE(lines.empty());
    // Text is printed without quotes, and a number like 95 as its digits.
    R::print({{"ps_div", "900"}, {"ps_score", 95}});
    tq::setTraceSink(old);
    EXPECT_EQ(lines, (std::vector<std::string>{"ps_div 900", "ps_score 95"}));
}

}  // namespace
