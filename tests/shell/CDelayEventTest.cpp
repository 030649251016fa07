/*
 * Tests a static table of delayed calls, where each entry takes a numbered slot, waits on the
 * process-wide clock and may belong to a display object. Tests add entries, advance a virtual
 * clock and check which calls ran and which slots were handed out. Slot numbers serve as handles
 * for removing an entry or asking whether it is pending, so the order of taking and freeing slots
 * is part of what is checked. Removal by owner and owners that disappear are covered too.
 */
#include <gtest/gtest.h>

#include "platform/display/Sprite.h"
#include "shell/CDelayEvent.h"

namespace {

class DelayTable : public ::testing::Test {
protected:
    void SetUp() override {
        tq::Clock::use(std::make_unique<tq::VirtualClock>());
        // The table outlives each test, so it is emptied on both sides. Slot numbers then start at
        // 0, and no entry keeps references to the locals of a finished test.
        CDelayEvent::clearAllEvent();
    }
    void TearDown() override { CDelayEvent::clearAllEvent(); }
    void advance(double ms) { static_cast<tq::VirtualClock&>(tq::Clock::get()).advance(ms); }
    std::shared_ptr<tq::Sprite> owner = std::make_shared<tq::Sprite>();
};

TEST_F(DelayTable, TakesTheFirstFreeSlotAndGrowsWhenTheLastIsTaken) {
    const int start = CDelayEvent::MAX_EVENT;
    ASSERT_EQ(start, 30);  // this test runs alone in its process under CTest
    // Fills slots 0 to 28 and leaves one free, so the size is still 30 afterwards. Taking slot 29,
    // the last, is what makes the table grow by ten.
    for (int i = 0; i < 29; ++i) EXPECT_EQ(CDelayEvent::addDelayFunc(owner, 100, [] {}), i);
    EXPECT_EQ(CDelayEvent::MAX_EVENT, 30);
    EXPECT_EQ(CDelayEvent::addDelayFunc(owner, 100, [] {}), 29);
    EXPECT_EQ(CDelayEvent::MAX_EVENT, 40);
    EXPECT_EQ(CDelayEvent::addDelayFunc(owner, 100, [] {}), 30);

    CDelayEvent::removeEvent(3);
    // The lowest free slot wins: 3 is handed out again although 31 and above are free.
    EXPECT_EQ(CDelayEvent::addDelayFunc(owner, 100, [] {}), 3);
}

TEST_F(DelayTable, CallsRunOnceAndFreeTheirSlot) {
    std::vector<std::string> log;
    // The plus sign records that the event bubbles, so "ping+" in the log checks the type and the
    // flag together.
    owner->addEventListener("ping", [&](tq::Event& e) { log.push_back(e.type() + (e.bubbles() ? "+" : "")); });
    int a = CDelayEvent::addDelayFunc(owner, 30, [&] { log.push_back("func"); });
    CDelayEvent::addDelayEvent(owner, 40, "ping");
    CDelayEvent::addNewDelayFunc(50, [&] { log.push_back("ownerless"); });
    // One millisecond short of the first call. The next advance goes to 59 and covers the calls at
    // 30, 40 and 50.
    advance(29);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(CDelayEvent::isPending(a));
    advance(30);
    EXPECT_EQ(log, (std::vector<std::string>{"func", "ping+", "ownerless"}));
    EXPECT_FALSE(CDelayEvent::isPending(a));
}

TEST_F(DelayTable, ReArmingFromInsideTakesANewSlot) {
    int checks = 0;
    std::vector<int> slots;
    // Held in a named std::function so that the body can pass itself on again. It is captured by
    // reference and must live until the last advance.
    std::function<void()> check = [&] {
        ++checks;
        if (checks < 4) slots.push_back(CDelayEvent::addDelayFunc(owner, 30, check));
    };
    slots.push_back(CDelayEvent::addDelayFunc(owner, 30, check));
    advance(200);
    EXPECT_EQ(checks, 4);
    // Slot 0 is still taken while its call runs, so the new entry gets 1. When 1 fires, 0 is free
    // again, and the numbers alternate.
    EXPECT_EQ(slots, (std::vector<int>{0, 1, 0, 1}));  // the firing slot is emptied after its call returns
    for (int s : slots) EXPECT_FALSE(CDelayEvent::isPending(s));
}

TEST_F(DelayTable, RemovingByOwner) {
    auto other = std::make_shared<tq::Sprite>();
    int mine = 0, theirs = 0, ownerless = 0;
    CDelayEvent::addDelayFunc(owner, 10, [&] { ++mine; });
    CDelayEvent::addDelayFunc(owner, 6000, [&] { ++mine; });
    CDelayEvent::addDelayFunc(other, 10, [&] { ++theirs; });
    CDelayEvent::addNewDelayFunc(10, [&] { ++ownerless; });

    CDelayEvent::removeEventOf(std::make_shared<tq::Sprite>().get());  // owns nothing
    CDelayEvent::removeEventOf(owner.get());
    advance(7000);
    EXPECT_EQ(mine, 0);
    EXPECT_EQ(theirs, 1);
    EXPECT_EQ(ownerless, 1);

    CDelayEvent::addNewDelayFunc(10, [&] { ++ownerless; });
    CDelayEvent::addDelayFunc(other, 10, [&] { ++theirs; });
    // A null owner stands for the entries added without one: the ownerless call is cancelled,
    // while the one of the other owner still runs.
    CDelayEvent::removeEventOf(nullptr);
    advance(20);
    EXPECT_EQ(ownerless, 1);
    EXPECT_EQ(theirs, 2);
}

TEST_F(DelayTable, CancellingFromInsideACallKeepsTheNewEntry) {
    // A call that cancels all of its owner's entries and adds a fresh one: the fresh one may take
    // the very slot that is firing, and must survive the slot being emptied after the call.
    int later = 0;
    CDelayEvent::addDelayFunc(owner, 10, [&] {
        CDelayEvent::removeEventOf(owner.get());
        CDelayEvent::addDelayFunc(owner, 10, [&] { ++later; });
    });
    // The outer call fires at 10 and its replacement is due at 20, so 30 covers both.
    advance(30);
    EXPECT_EQ(later, 1);
}

TEST_F(DelayTable, AnOwnerThatIsGoneIsNotCalled) {
    int calls = 0;
    auto shortLived = std::make_shared<tq::Sprite>();
    CDelayEvent::addDelayFunc(shortLived, 10, [&] { ++calls; });
    // The table does not keep the owner alive. This releases the last reference, and the entry,
    // though still due at 10, must be dropped without its call.
    shortLived.reset();
    advance(20);
    EXPECT_EQ(calls, 0);
}

}  // namespace
