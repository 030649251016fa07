// The pairs lesson's cue tables, which both editions carry alike: subtitles only, four scenes.
#include "tests/lessons/LessonTables.h"
#include "tests/lessons/OtherBuild.h"

namespace {

TEST(PairsTables, SubtitleCuesFollowTheSceneTable) {
    // Both editions are held to one set of expected values, and the trace names the folder whose
    // check failed.
    for (const char* edition : {LESSON_DIR, FIRST_EDITION_DIR}) {
        SCOPED_TRACE(edition);
        lessontables::expectCues("pairs", {edition},
                                 {{1067, 11, 9, 0}, {1873, 14, 5, 0}, {3679, 27, 10, 0}, {1088, 8, 9, 0}}, 48, 270);
    }
    const BuildTables first = otherBuild();
    EXPECT_EQ(first.text, SceneText::text) << "the editions differ in segment 1's configuration only";
    // Segments are numbered from 1, so k runs over the four of them and is printed on a mismatch.
    for (unsigned k = 1; k <= 4; ++k) {
        EXPECT_EQ(lessontables::subtitleLines({FIRST_EDITION_DIR}, k), lessontables::subtitleLines({LESSON_DIR}, k)) << k;
    }
}

TEST(PairsTables, NoBoardsNoAbacusNoProblems) {
    // Four scenes need five slots because slot 0 stands unused. The size asserts stop the test
    // before the loop could index past a shorter table.
    ASSERT_EQ(SceneText::number.size(), 5u);
    ASSERT_EQ(SceneText::zupan.size(), 5u);
    for (unsigned k = 0; k < 5; ++k) {
        EXPECT_FALSE(SceneText::number[k]) << k;
        EXPECT_FALSE(SceneText::zupan[k]) << k;
    }
    EXPECT_TRUE(SceneText::wenti.empty());
}

}  // namespace
