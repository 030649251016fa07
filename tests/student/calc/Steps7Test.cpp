// The demonstration's step machine on a recording host: what each step asks of the abacus and
// the row fields, and the 800 ms row display.
#include <gtest/gtest.h>

#include "src/student/unjubup/Steps7.h"

namespace {

using unjubup::Steps7;

// Stands in for the view. Abacus requests go into the log in order, while fields, highlight and
// term count keep just their latest value. later stores one callback and fire runs it, so a test
// decides when the 800 ms are over without any clock.
struct Host : Steps7::Host {
    std::vector<std::string> log;
    std::array<std::string, 5> fields;
    int black = -1;
    int line = 0;
    std::function<void()> pending;

    void sweep() override { log.push_back("sweep"); }
    void press(long long t) override { log.push_back("press " + std::to_string(t)); }
    void handHome() override { log.push_back("home"); }
    void loose(bool clicks) override { log.push_back(clicks ? "loose+clicks" : "loose"); }
    // at() throws on an index outside 0 to 4, so a write past the five fields fails the test.
    void showField(int i, const std::string& text) override { fields.at(i) = text; }
    void highlight(int field) override { black = field; }
    void setLine(int terms) override { line = terms; }
    void later(std::function<void()> fn, unsigned ms) override {
        EXPECT_EQ(ms, 800u);
        pending = std::move(fn);
    }
    void cancelLater() override { pending = nullptr; }
    void fire() {
        // The callback is taken out and the slot cleared before it runs, so a callback that calls
        // later again keeps its new entry. With nothing pending, fire does nothing.
        auto fn = std::move(pending);
        pending = nullptr;
        if (fn) fn();
    }
};

struct Steps7Test : ::testing::Test {
    Host host;
    Steps7 steps{host};
    int draws = 0;
    void start(std::vector<Steps7::Row> rows) {
        // The rows are captured by value because the machine calls this again after start has
        // returned, each time it needs a new shuffle. draws counts those calls.
        steps.start([this, rows] {
            ++draws;
            return rows;
        });
        // Requests made during start are dropped, so the log begins with the first step.
        host.log.clear();
    }
};

TEST_F(Steps7Test, FourTermProblemWalksInitAddEndNew) {
    start({{"9", "-6", "5", "-7", "1"}});
    steps.step();
    EXPECT_EQ(host.log, std::vector<std::string>{"sweep"});
    EXPECT_EQ(steps.state(), "add");
    EXPECT_EQ(host.fields[0], "") << "rows wait for the display";
    host.fire();
    EXPECT_EQ(host.fields, (std::array<std::string, 5>{"9", "-6", "5", "-7", "1"}));
    EXPECT_EQ(host.line, 4);

    // Each add highlights the field of the term it presses. A four-term problem takes seven steps:
    // one init, four adds, one end and one new.
    const int black[] = {0, 1, 2, 3};
    for (int k = 0; k < 4; ++k) {
        steps.step();
        EXPECT_EQ(host.black, black[k]);
    }
    EXPECT_EQ(steps.state(), "end");
    steps.step();
    EXPECT_EQ(host.black, 4) << "the total";
    EXPECT_EQ(steps.state(), "new");
    steps.step();
    EXPECT_EQ(steps.state(), "init");
    EXPECT_EQ(host.fields[4], "");
    EXPECT_EQ(host.log, (std::vector<std::string>{"sweep", "press 9", "press -6", "press 5", "press -7", "home",
                                                  "loose+clicks"}));
}

TEST_F(Steps7Test, ThreeTermProblemLeavesFirstFieldEmpty) {
    start({{"6", "-5", "7", "8"}});
    steps.step();
    host.fire();
    EXPECT_EQ(host.fields, (std::array<std::string, 5>{"", "6", "-5", "7", "8"}));
    // With three terms, field 0 stays blank and the highlight starts at 1, so term k sits in field
    // k + 1.
    for (int field : {1, 2, 3}) {
        steps.step();
        EXPECT_EQ(host.black, field);
    }
    steps.step();
    EXPECT_EQ(host.black, 4);
    EXPECT_EQ(steps.state(), "new");
}

TEST_F(Steps7Test, StepBeforeTheDisplayShowsThisProblemsRowsFirst) {
    // A four-term problem, then a three-term one: the early step must use three terms.
    start({{"1", "1", "2", "-3", "1"}, {"6", "-5", "7", "8"}});
    // Seven steps finish the four-term problem and leave the machine at init of the second one.
    for (int k = 0; k < 7; ++k) {
        steps.step();
        host.fire();
    }
    ASSERT_EQ(steps.state(), "init");
    ASSERT_EQ(steps.problem(), 1u);
    steps.step();  // the sweep; rows due in 800 ms
    ASSERT_TRUE(host.pending);
    steps.step();  // before they came up
    EXPECT_FALSE(host.pending) << "the display ran at once, not later";
    EXPECT_EQ(steps.line(), 3);
    EXPECT_EQ(host.fields[1], "6");
    EXPECT_EQ(host.black, 1);
    EXPECT_EQ(host.log.back(), "press 6");
    // The early step was already the first add, so two more reach the end. Had the four terms of
    // the problem before still counted, the state would be "add" here.
    steps.step();
    steps.step();
    EXPECT_EQ(steps.state(), "end") << "three adds for three terms";
}

TEST_F(Steps7Test, AfterTheLastProblemANewShuffleStartsFromItsFirst) {
    start({{"1", "1", "2", "-3", "1"}});
    EXPECT_EQ(draws, 1);
    // The list has a single row, so its "new" step runs past the end, draws again and returns to
    // problem 0.
    for (int k = 0; k < 7; ++k) {
        steps.step();
        host.fire();
    }
    EXPECT_EQ(draws, 2);
    EXPECT_EQ(steps.problem(), 0u);
    EXPECT_EQ(steps.state(), "init");
}

TEST_F(Steps7Test, CancelDropsThePendingDisplay) {
    start({{"1", "1", "2", "-3", "1"}});
    steps.step();
    // cancel must clear both sides: the host's waiting callback and the machine's own note that
    // rows are due.
    steps.cancel();
    EXPECT_FALSE(host.pending);
    EXPECT_FALSE(steps.rowsPending());
}

TEST_F(Steps7Test, EmptyLevelDoesNothing) {
    start({});
    steps.step();
    EXPECT_TRUE(host.log.empty());
}

}  // namespace
