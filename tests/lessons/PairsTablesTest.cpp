// The pairs lesson's cue tables, which both editions carry: subtitles only, four scenes.
#include "tests/lessons/LessonTables.h"

namespace {

TEST(PairsTables, SubtitleCuesFollowTheSceneTable) {
    for (const char* edition : {"/first", "/second"}) {
        SCOPED_TRACE(edition);
        lessontables::expectCues("pairs", {LESSON_DIR, std::string(LESSON_DIR) + edition},
                                 {{1067, 11, 9, 0}, {1873, 14, 5, 0}, {3679, 27, 10, 0}, {1088, 8, 9, 0}}, 48, 270);
    }
    EXPECT_EQ(lessontables::subtitleLines({std::string(LESSON_DIR) + "/first"}, 1),
              lessontables::subtitleLines({std::string(LESSON_DIR) + "/second"}, 1))
        << "the editions differ in segment 1's configuration only";
}

TEST(PairsTables, NoBoardsNoAbacusNoProblems) {
    ASSERT_EQ(SceneText::number.size(), 5u);
    ASSERT_EQ(SceneText::zupan.size(), 5u);
    for (unsigned k = 0; k < 5; ++k) {
        EXPECT_FALSE(SceneText::number[k]) << k;
        EXPECT_FALSE(SceneText::zupan[k]) << k;
    }
    EXPECT_TRUE(SceneText::wenti.empty());
}

}  // namespace
