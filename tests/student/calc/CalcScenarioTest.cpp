// Each calculation drill opened from its catalog item on its book page by the scenario runner,
// against the learning-service stand-in: one game to the end view (a row stepped through for
// the demonstration), the score stored, the content frame closed. The screenshots are written
// beside the test.
#include <gtest/gtest.h>

#include <sstream>

#include "platform/io/Files.h"
#include "platform/render/Image.h"
#include "shell/ScenarioRunner.h"
#include "tests/shell/ShellHarness.h"
#include "tests/student/frame/StandInScores.h"

namespace {

class CalcScenario : public ScenarioTest<::testing::TestWithParam<const char*>> {};

struct Drill {
    const char* script;
    const char* div;  // the score's division; none for the demonstration
    std::vector<const char*> shots;
};

const std::map<std::string, Drill> kDrills = {
    {"sixstep", {"sixstep.txt", "900", {"sixstep-check.png", "sixstep-game.png", "sixstep-answer.png", "sixstep-end.png"}}},
    {"demo", {"demo.txt", nullptr, {"demo-start.png", "demo-add.png", "demo-end.png"}}},
    {"flash", {"flash.txt", "7000", {"flash-menu.png", "flash-check.png", "flash-game.png", "flash-answer.png", "flash-end.png"}}},
    {"hosan", {"hosan.txt", "4004", {"hosan-menu.png", "hosan-check.png", "hosan-game.png", "hosan-answer.png", "hosan-end.png"}}},
};

TEST_P(CalcScenario, OpensFromItsBookPagePlaysToTheEndAndCloses) {
    const Drill& drill = kDrills.at(GetParam());
    LiveStandIn standIn{dir / "standin"};
    ASSERT_EQ(runScript(tq::readFile(std::string(CALC_SCENARIOS) + "/" + drill.script).value_or(""), drill.script,
                        standIn.address()),
              0);
    const auto got = storedScores(dir / "standin");
    if (drill.div) {
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0]["member_id"], "demo");
        EXPECT_EQ(got[0]["ps_div"], drill.div);
        EXPECT_EQ(got[0]["ps_all"], "10");
    } else {
        EXPECT_TRUE(got.empty()) << "the demonstration has no score";
    }
    for (const char* shot : drill.shots) EXPECT_GT(tq::Image::loadPng(shot).width(), 0) << shot;
}

INSTANTIATE_TEST_SUITE_P(Drills, CalcScenario, ::testing::Values("sixstep", "demo", "flash", "hosan"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
