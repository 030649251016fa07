// The content drills opened from their catalog items and played to the end view by the
// scenario runner; the score each game posts reaches the stand-in.
#include <gtest/gtest.h>

#include <sstream>

#include "platform/io/Files.h"
#include "platform/render/Image.h"
#include "shell/ScenarioRunner.h"
#include "tests/shell/ShellHarness.h"
#include "tests/student/frame/StandInScores.h"

namespace {

class DrillsScenario : public ScenarioTest<> {
public:
    // The script's name goes to the runner beside its text. A script that cannot be read becomes
    // an empty text here rather than an error, so it is left to the runner's result and the stored
    // score to show it.
    int play(const std::string& file) {
        return runScript(tq::readFile(std::string(DRILLS_SCENARIOS) + "/" + file).value_or(""), file, standIn.address());
    }

    // Writes into the folder that the tests read back with storedScores. As a member of the
    // derived fixture it is built after the base and destroyed before it.
    LiveStandIn standIn{dir / "standin"};
};

TEST_F(DrillsScenario, PairsDrillFromItsBookPageToTheStoredScore) {
    ASSERT_EQ(play("pairs.txt"), 0);
    const auto got = storedScores(dir / "standin");
    // Ends the test on an empty list, since got[0] below would read past its end; it also fails if
    // one play stores two scores.
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0]["member_id"], "demo");
    EXPECT_EQ(got[0]["ps_div"], "1100");
    EXPECT_EQ(got[0]["ps_laver"], "1");
    EXPECT_EQ(got[0]["ps_all"], "10");
    EXPECT_EQ(got[0]["ps_line"], "1");
    EXPECT_EQ(got[0]["ps_speed"], "0");
    EXPECT_EQ(got[0]["ps_minute"], "2");
    EXPECT_EQ(got[0]["ps_score"], "0");
    // The names are relative, so the pictures are looked for in the working directory. The check
    // asks for some width and compares no pixels.
    for (const char* shot : {"pairs-check.png", "pairs-menu.png", "pairs-game-question.png", "pairs-game-input.png",
                             "pairs-game-wrong.png", "pairs-end.png"})
        EXPECT_GT(tq::Image::loadPng(shot).width(), 0) << shot;
}

TEST_F(DrillsScenario, ReadingDrillFromItsBookPageToTheStoredScore) {
    ASSERT_EQ(play("reading.txt"), 0);
    const auto got = storedScores(dir / "standin");
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0]["ps_div"], "700");
    EXPECT_EQ(got[0]["ps_laver"], "1");
    EXPECT_EQ(got[0]["ps_type"], "0");
    EXPECT_EQ(got[0]["ps_all"], "10");
    EXPECT_EQ(got[0]["ps_minute"], "2");
    EXPECT_EQ(got[0]["ps_score"], "0");
    for (const char* shot : {"reading-menu.png", "reading-check.png", "reading-game-waiting.png", "reading-game-input.png",
                             "reading-game-wrong.png", "reading-end.png"})
        EXPECT_GT(tq::Image::loadPng(shot).width(), 0) << shot;
}

TEST_F(DrillsScenario, TimesTableDrillFromItsBookPageToTheStoredScore) {
    ASSERT_EQ(play("gugudan.txt"), 0);
    const auto got = storedScores(dir / "standin");
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0]["ps_div"], "1008");
    EXPECT_EQ(got[0]["ps_laver"], "7");
    EXPECT_EQ(got[0]["ps_type"], "3");
    EXPECT_EQ(got[0]["ps_speed"], "2");
    EXPECT_EQ(got[0]["ps_all"], "20");
    EXPECT_EQ(got[0]["ps_minute"], "2");
    EXPECT_EQ(got[0]["ps_score"], "0");
    for (const char* shot : {"gugudan-menu.png", "gugudan-check.png", "gugudan-listening.png", "gugudan-game.png",
                             "gugudan-end.png"})
        EXPECT_GT(tq::Image::loadPng(shot).width(), 0) << shot;
}

// Unlike the times-table test, this one leaves ps_type and ps_speed unchecked.
TEST_F(DrillsScenario, PuzzleFromItsBookPageToTheStoredScore) {
    ASSERT_EQ(play("puzzle.txt"), 0);
    const auto got = storedScores(dir / "standin");
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0]["ps_div"], "600");
    EXPECT_EQ(got[0]["ps_laver"], "6");
    EXPECT_EQ(got[0]["ps_all"], "10");
    EXPECT_EQ(got[0]["ps_minute"], "5");
    EXPECT_EQ(got[0]["ps_score"], "0");
    for (const char* shot : {"puzzle-menu.png", "puzzle-check.png", "puzzle-game.png", "puzzle-end.png"})
        EXPECT_GT(tq::Image::loadPng(shot).width(), 0) << shot;
}

}  // namespace
