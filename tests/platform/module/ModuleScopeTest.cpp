/*
 * Checks how the current module follows nested scopes, how stopping a module notifies registered
 * stoppers, and how new ids avoid stopped ones. A stopped id stays stopped after its stoppers are
 * removed.
 */
#include "platform/module/ModuleScope.h"

#include <gtest/gtest.h>

#include <vector>

using tq::ModuleScope;

TEST(ModuleScope, NestedScopesRestoreTheOuterModule) {
    EXPECT_EQ(ModuleScope::current(), tq::kShellModule);
    {
        ModuleScope a(7);
        {
            ModuleScope b(9);
            EXPECT_EQ(ModuleScope::current(), 9u);
        }
        EXPECT_EQ(ModuleScope::current(), 7u);
    }
    EXPECT_EQ(ModuleScope::current(), tq::kShellModule);
}

TEST(ModuleScope, StopModuleReachesEveryStopperAndMarksTheModule) {
    std::vector<tq::ModuleId> seen;
    int h1 = ModuleScope::addStopper([&](tq::ModuleId id) { seen.push_back(id); });
    int h2 = ModuleScope::addStopper([&](tq::ModuleId id) { seen.push_back(id + 100); });
    ModuleScope::stopModule(42);
    ModuleScope::removeStopper(h1);
    ModuleScope::removeStopper(h2);
    // The second stopper adds 100, so 42 followed by 142 proves both ran, in the order they were
    // added.
    EXPECT_EQ(seen, (std::vector<tq::ModuleId>{42, 142}));
    EXPECT_TRUE(ModuleScope::isStopped(42));
    EXPECT_FALSE(ModuleScope::isStopped(tq::kShellModule));
}

TEST(ModuleScope, NewModuleIdsAreFreshAndNeverAStoppedOne) {
    const tq::ModuleId first = ModuleScope::newModule();
    EXPECT_NE(first, tq::kShellModule);
    // Stops an id not yet handed out: if first is 10, then 11 is stopped and the next must be at
    // least 12.
    ModuleScope::stopModule(first + 1);
    const tq::ModuleId next = ModuleScope::newModule();
    EXPECT_GT(next, first + 1);
    EXPECT_FALSE(ModuleScope::isStopped(next));
}
