/*
 * Pins down how an event travels from its target up through the parents, and what happens when
 * listeners stop it, remove each other, throw or lose their owner on the way. The tests build
 * small trees of sprites, register listeners that append to the fixture's log, dispatch, and
 * compare the log with the exact order expected. Where the log is cleared between dispatches, each
 * comparison covers one dispatch alone.
 */
#include <gtest/gtest.h>

#include "DisplayFixture.h"
#include "platform/display/Sprite.h"
#include "platform/module/ModuleScope.h"

namespace tq {
namespace {

using EventTest = DisplayFixture;

TEST_F(EventTest, BubblesFromTargetThroughParentsWithTargetAndCurrentTarget) {
    auto outer = std::make_shared<Sprite>();
    auto inner = std::make_shared<Sprite>();
    outer->setName("outer");
    inner->setName("inner");
    stage->addChild(outer);
    outer->addChild(inner);
    // The target stays inner for the whole trip while the current target changes at each step. The
    // stage is recognised by its address, so the record does not depend on its name.
    auto record = [this](Event& e) {
        auto* t = e.targetAs<DisplayObject>();
        auto* c = e.currentTargetAs<DisplayObject>();
        log.push_back(t->name() + ">" + (c == stage.get() ? std::string("stage") : c->name()));
    };
    for (DisplayObject* o : {static_cast<DisplayObject*>(stage.get()), static_cast<DisplayObject*>(outer.get()),
                             static_cast<DisplayObject*>(inner.get())}) {
        o->addEventListener("ping", record);
    }
    inner->dispatchEvent("ping", true);
    EXPECT_EQ(log, (std::vector<std::string>{"inner>inner", "inner>outer", "inner>stage"}));
    log.clear();
    inner->dispatchEvent("ping", false);
    EXPECT_EQ(log, (std::vector<std::string>{"inner>inner"}));
}

TEST_F(EventTest, StopPropagationLetsTheCurrentObjectFinishButImmediateStopDoesNot) {
    auto parent = std::make_shared<Sprite>();
    auto child = std::make_shared<Sprite>();
    parent->addChild(child);
    parent->addEventListener("e", [&](Event&) { log.push_back("parent"); });
    child->addEventListener("e", [&](Event& e) {
        log.push_back("first");
        // One listener serves both halves: the bubbling event gets the plain stop, which still
        // lets second run on the child, and the non-bubbling event gets the immediate stop, which
        // skips it.
        if (e.bubbles()) {
            e.stopPropagation();
        } else {
            e.stopImmediatePropagation();
        }
    });
    child->addEventListener("e", [&](Event&) { log.push_back("second"); });
    Event bubbling("e", true);
    child->dispatchEvent(bubbling);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
    log.clear();
    child->dispatchEvent("e", false);
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
}

TEST_F(EventTest, RemovingAndAddingDuringDispatchIsSafe) {
    auto s = std::make_shared<Sprite>();
    ListenerId second = 0, self = 0;
    // Both ids are captured by reference because they are known only after addEventListener
    // returns. The callback goes on using its captures after removing itself, so the dispatcher
    // has to keep it alive until it returns.
    self = s->addEventListener("e", [&](Event&) {
        log.push_back("first");
        s->removeEventListener(self);
        s->removeEventListener(second);
        s->addEventListener("e", [&](Event&) { log.push_back("added"); });
    });
    second = s->addEventListener("e", [&](Event&) { log.push_back("second"); });
    s->dispatchEvent("e");
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
    log.clear();
    s->dispatchEvent("e");
    EXPECT_EQ(log, (std::vector<std::string>{"added"}));
    s->removeEventListener(second);  // a removed handle: nothing happens
    s->removeEventListener(424242);
}

TEST_F(EventTest, WeakListenerNeverCallsAnOwnerThatIsGone) {
    struct Owner {
        std::vector<std::string>* log;
        void on(Event&) { log->push_back("owner"); }
    };
    auto s = std::make_shared<Sprite>();
    auto owner = std::make_shared<Owner>(Owner{&log});
    std::weak_ptr<Owner> weak = owner;
    // The result of lock() is not checked: passing owner as the third argument is what keeps this
    // listener from running once the owner is gone. That argument must not keep the owner alive,
    // or the log would show owner twice.
    s->addEventListener("e", [weak](Event& e) { weak.lock()->on(e); }, owner);
    s->addEventListener("e", [&](Event&) { log.push_back("strong"); });
    s->dispatchEvent("e");
    owner.reset();
    s->dispatchEvent("e");
    EXPECT_EQ(log, (std::vector<std::string>{"owner", "strong", "strong"}));
    EXPECT_TRUE(s->hasEventListener("e"));
}

TEST_F(EventTest, AThrowingListenerIsReportedAndTheNextStillRuns) {
    auto s = std::make_shared<Sprite>();
    s->addEventListener("e", [](Event&) { throw std::runtime_error("broken handler"); });
    s->addEventListener("e", [&](Event&) { log.push_back("next"); });
    s->dispatchEvent("e");
    EXPECT_EQ(log, (std::vector<std::string>{"next"}));
    ASSERT_EQ(console.size(), 1u);
    EXPECT_NE(console[0].find("broken handler"), std::string::npos);
}

TEST_F(EventTest, ListenerRunsInItsModuleAndNeverAfterTheModuleStops) {
    const ModuleId module = ModuleScope::newModule();
    ModuleId seen = kShellModule;
    {
        ModuleScope scope(module);
        // The listener belongs to the module that is current at registration. The dispatch happens
        // outside this scope, yet seen must still come out as module.
        stage->addEventListener("e", [&](Event&) { seen = ModuleScope::current(); });
    }
    stage->addEventListener("e", [&](Event&) { log.push_back("shell"); });
    stage->dispatchEvent("e");
    EXPECT_EQ(seen, module);
    ModuleScope::stopModule(module);
    // Reset so that another call of the module's listener would show as a change.
    seen = kShellModule;
    stage->dispatchEvent("e");
    EXPECT_EQ(seen, kShellModule);
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(EventTest, TargetDestroyedByItsOwnListenerEndsDispatchSafely) {
    auto parent = std::make_shared<Sprite>();
    auto child = std::make_shared<Sprite>();
    parent->addChild(child);
    std::weak_ptr<Sprite> watch = child;
    child->addEventListener("e", [&](Event&) {
        parent->removeChild(child.get());
        child.reset();
    });
    parent->addEventListener("e", [&](Event&) { log.push_back("parent"); });
    // The temporary from lock() holds the child until the statement ends, so the listener can drop
    // the parent's and the test's references while the child is still dispatching.
    watch.lock()->dispatchEvent("e", true);
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(log, (std::vector<std::string>{"parent"}));  // the chain was fixed when dispatch began
}

}  // namespace
}  // namespace tq
