/*
 * Checks that a cloned ExtEvent keeps its type and flags and points at the same data object, null
 * when none was given.
 */
#include <gtest/gtest.h>

#include "shell/ExtEvent.h"

TEST(ExtEvent, CloneSharesTheVeryDataObject) {
    ExtEvent e(ExtEvent::SELECTED, nlohmann::json{{"selNo", 2}}, true, true);
    auto copy = e.clone();
    EXPECT_EQ(copy->type(), "SELECTED");
    EXPECT_TRUE(copy->bubbles());
    EXPECT_TRUE(copy->cancelable());
    EXPECT_EQ(copy->data().get(), e.data().get());
    EXPECT_EQ(ExtEvent(ExtEvent::CLOSED).data(), nullptr);
}
