// The intro lesson's cue tables: subtitles only, sixteen scenes.
#include "tests/lessons/LessonTables.h"

namespace {

// Cues must lie 45 to 720 frames apart here, and the first cue moves later than frame 5 in some of
// the scenes from 11 on.
TEST(IntroTables, SubtitleCuesFollowTheSceneTable) {
    lessontables::expectCues("intro", {LESSON_DIR},
                             {{682, 6, 5, 0}, {1803, 11, 5, 0}, {3118, 14, 5, 0}, {2216, 13, 5, 0},
                              {6259, 32, 5, 0}, {4584, 22, 5, 0}, {3624, 16, 5, 0}, {2600, 16, 5, 0},
                              {2839, 17, 5, 0}, {2720, 17, 5, 0}, {2788, 16, 10, 0}, {2342, 11, 20, 0},
                              {1121, 6, 15, 0}, {1571, 7, 10, 0}, {1797, 10, 5, 0}, {1574, 9, 15, 0}},
                             45, 720);
}

TEST(IntroTables, NoBoardsNoAbacusNoProblems) {
    // The tables are indexed by scene number, so sixteen scenes need seventeen entries with index
    // 0 included. The sizes are asserted first to keep the loop in range.
    ASSERT_EQ(SceneText::number.size(), 17u);
    ASSERT_EQ(SceneText::zupan.size(), 17u);
    for (unsigned k = 0; k < 17; ++k) {
        EXPECT_FALSE(SceneText::number[k]) << k;
        EXPECT_FALSE(SceneText::zupan[k]) << k;
    }
    EXPECT_TRUE(SceneText::wenti.empty());
}

}  // namespace
