#include <gtest/gtest.h>

#include <random>

#include "src/problem/speech/robot/Robot.h"
#include "src/zupan/Robot.h"

// The voice reader speaks the moves the abacus makes, so its copy of the planner must plan
// exactly as the engine's does, in both carry orders, refusals included. Linked against the
// voice module's copy alone, so that copy is what runs here.
TEST(SpeechRobot, PlansExactlyAsTheEngineDoes) {
    std::mt19937 rng(7);
    for (bool tenFirst : {false, true}) {
        zupan::Robot engine;
        speech::Robot reader;
        engine.setMent(tenFirst);
        reader.setMent(tenFirst);
        for (int i = 0; i < 3000; ++i) {
            std::uniform_int_distribution<long long> pick(-engine.num() - 50, 20000);
            const long long addend = pick(rng);
            const auto a = engine.getData(addend);
            const auto b = reader.getData(addend);
            ASSERT_EQ(a.has_value(), b.has_value()) << addend;
            if (a) {
                ASSERT_EQ(a->size(), b->size()) << addend;
                for (std::size_t k = 0; k < a->size(); ++k)
                    for (std::size_t pos = 0; pos < 4; ++pos) ASSERT_EQ((*a)[k][pos], (*b)[k][pos]) << addend;
            }
            ASSERT_EQ(engine.num(), reader.num());
            if (i % 500 == 499) {
                engine.newVar();
                reader.newVar();
            }
        }
    }
}
