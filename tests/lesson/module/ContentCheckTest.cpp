// The content check as the build runs it: a lesson's check program, linked with its tables,
// names every fault with the lesson, scene and cue and fails; a sound lesson passes.
#include <gtest/gtest.h>

#include <string>

#include "tests/fixtures/RunCommand.h"

namespace {

TEST(ContentCheck, NamesEveryFaultOfTheTablesAndFails) {
    const CommandOutcome r = runCommand(std::string(FAULTY_CHECK) + " --lesson faulty --frames 300 200");
    EXPECT_EQ(r.status, 1);
    const char* faults[] = {
        "lesson faulty, scene 1, cue 2 (frame 10, \"z\" 9): plans to 2 bead moves from the value 1, not one",
        "lesson faulty, scene 1, cue 3 (frame 20, \"+\" 11): carries 11, but the value after the press is 10",
        "lesson faulty, scene 1, cue 5 (frame 40, \"z\" 1): a \"-\" before it needs its \"=\" or \"i\" first",
        "lesson faulty, scene 1, cue 8 (frame 70, \"n\" 1000): the abacus shows 0 to 999",
        "lesson faulty, scene 2, cue 3 (frame 400, \"n\" 5): frame is not within the segment's 1-200",
        "lesson faulty, scene 2, cue 4 (frame 410, \"z\" 9223372036854775807): adds more than the abacus's 999 either way",
        "lesson faulty, scene 2: the cue list must end with \"h\"",
        "lesson faulty, scene 2, subtitle cue 2 (frame 20): frames must ascend",
        "lesson faulty, scene 2: the scene list gives 250 frames, its segment's timeline has 200",
        "lesson faulty, scene list: a total of 550 frames, the segments have 500",
    };
    for (const char* fault : faults) EXPECT_NE(r.output.find(fault), std::string::npos) << fault << "\nin:\n" << r.output;
    // The "+" after the tilt's press carries the right value: it is no fault.
    EXPECT_EQ(r.output.find("cue 6"), std::string::npos) << r.output;
    // A hand cue 11 frames into the sweep of an "i" is warned of, once.
    const std::string warning = "warning: lesson faulty, scene 2, cue 2 (frame 12, \"h\"): 11 frames played after its \"i\"";
    EXPECT_NE(r.output.find(warning), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("warning:"), r.output.rfind("warning:")) << r.output;
}

TEST(ContentCheck, ASkipShortensTheTimeASweepHas) {
    // Scene 2's "h" at 12 follows its "i" at 1; skipping from 2 to 10 leaves 3 frames played.
    const CommandOutcome r = runCommand(std::string(FAULTY_CHECK) + " --lesson faulty --frames 300 200 --skips 2:2:10");
    EXPECT_NE(r.output.find("scene 2, cue 2 (frame 12, \"h\"): 3 frames played after its \"i\""), std::string::npos)
        << r.output;
}

TEST(ContentCheck, MoreSegmentsThanScenesIsAFault) {
    const CommandOutcome r = runCommand(std::string(FAULTY_CHECK) + " --lesson faulty --frames 300 250 100");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.output.find("lesson faulty, scene list: 2 scenes for 3 segments"), std::string::npos) << r.output;
}

TEST(ContentCheck, WhatASkipPassesOverWholeIsAFault) {
    const CommandOutcome r = runCommand(std::string(FAULTY_CHECK) + " --lesson faulty --frames 300 200 --skips 1:4:95 1:75:81");
    EXPECT_EQ(r.status, 1);
    const char* faults[] = {
        "lesson faulty, scene 1, subtitle line 1 (frames 5 to 89): the skip 4>95 passes over all of it",
        "lesson faulty, scene 1, cue 2 (frame 10, \"z\" 9) (frames 10 to 19): the skip 4>95 passes over all of it",
        "lesson faulty, scene 1, cue 8 (frame 70, \"n\" 1000) (frames 70 to 79): the skip 4>95 passes over all of it",
    };
    for (const char* fault : faults) EXPECT_NE(r.output.find(fault), std::string::npos) << fault << "\nin:\n" << r.output;
    // A skip that starts or lands inside an interval leaves some of it to show.
    EXPECT_EQ(r.output.find("75>81"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("frame 80"), std::string::npos) << r.output;
}

TEST(ContentCheck, TheFixtureLessonPasses) {
    const CommandOutcome r = runCommand(std::string(FIXTURE_CHECK) + " --lesson fixture --frames 240 360 300");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(r.output, "");
}

}  // namespace
