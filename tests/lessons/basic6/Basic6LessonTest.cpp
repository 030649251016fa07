// Both builds of the basic-6 lesson as installed, loaded as the shell loads a lecture.
#include "tests/lessons/LessonModule.h"

namespace {

struct BuildCase {
    const char* file;
    const char* length;
};

class Basic6Lesson : public lessontest::LessonModule, public ::testing::WithParamInterface<BuildCase> {
protected:
    std::string file() const { return std::string("app:/extern_resource/lecture_movies/07/") + GetParam().file; }
    // Takes the text before the first dot, so "0061.mod" gives "0061"; the segment names expected
    // below are built from it.
    std::string stem() const { return std::string(GetParam().file).substr(0, std::string(GetParam().file).find('.')); }
};

TEST_P(Basic6Lesson, LoadsItsTwelveSegmentsAndShowsItsLength) {
    ASSERT_TRUE(open(file(), 12));
    harness.advance(2000);
    std::vector<std::string> names;
    // The whole request list is compared, so order counts and an extra request fails: "0061_1.mod"
    // comes first and "0061_12.mod" last.
    for (int k = 1; k <= 12; ++k) names.push_back(stem() + "_" + std::to_string(k) + ".mod");
    EXPECT_EQ(requests(), names);
    EXPECT_EQ(barText("toTime"), GetParam().length);
}

TEST_P(Basic6Lesson, SeekIntoTheProblemsShowsTheLiveProblemAndItsLine) {
    ASSERT_TRUE(open(file(), 12));
    // 7974 is scene 11's frame count in both builds, and frame 2000 falls in the second problem,
    // so one set of expected texts serves both.
    seek("11", 2000, 7974);
    ASSERT_TRUE(segment());
    EXPECT_EQ(segment()->currentSceneName(), "11");
    EXPECT_EQ(text("TIMU"), "2");
    EXPECT_EQ(text("T0"), "9");
    EXPECT_EQ(text("T4"), "-6");
    EXPECT_TRUE(playing());
}

TEST_P(Basic6Lesson, RestsOnTheEndStopInItsPlayingState) {
    ASSERT_TRUE(open(file(), 12));
    seek("12", 3700, 3904);
    ASSERT_TRUE(advanceUntil([&] { return segment()->currentFrame() >= 3902; }, 1000.0 / 30));
    // Frame 3902 is two short of the scene's 3904, so the time added here would move the frame if
    // the stop did not hold it.
    harness.advance(3000);
    EXPECT_EQ(segment()->currentSceneName(), "12");
    EXPECT_EQ(segment()->currentFrame(), 3902);
    EXPECT_TRUE(playing());
    EXPECT_EQ(text("txt"), "");
}

INSTANTIATE_TEST_SUITE_P(Builds, Basic6Lesson,
                         ::testing::Values(BuildCase{"0061.mod", "15:25"}, BuildCase{"006.mod", "17:46"}),
                         [](const auto& info) { return std::string(info.param.file) == "0061.mod" ? "TenFirst" : "ComplementFirst"; });

}  // namespace
