// Both builds of the basic-5 lesson as installed, loaded as the shell loads a lecture.
#include "tests/lessons/LessonModule.h"

namespace {

// The parameter is the module's file name, so each test below runs once for each build.
class Basic5Lesson : public lessontest::LessonModule, public ::testing::WithParamInterface<const char*> {
protected:
    std::string file() const { return std::string("app:/extern_resource/lecture_movies/06/") + GetParam(); }
    // Cuts the name at its first dot: "0051.mod" gives "0051", the prefix of that build's segment
    // files.
    std::string stem() const { return std::string(GetParam()).substr(0, std::string(GetParam()).find('.')); }
};

TEST_P(Basic5Lesson, LoadsItsFourteenSegmentsAndShowsItsLength) {
    ASSERT_TRUE(open(file(), 14));
    std::vector<std::string> names;
    for (int k = 1; k <= 14; ++k) names.push_back(stem() + "_" + std::to_string(k) + ".mod");
    harness.advance(2000);
    // Comparing whole vectors checks the order and the count as well as the names, so a repeated
    // or extra request fails too.
    EXPECT_EQ(requests(), names) << "the fourteen segments of the scene list";
    // The scene list's 31973 frames at 30 a second are 1065.8 seconds, shown as 17:45.
    EXPECT_EQ(barText("toTime"), "17:45");
}

TEST_P(Basic5Lesson, SeekIntoTheProblemsShowsTheLiveProblemAndItsLine) {
    ASSERT_TRUE(open(file(), 14));
    // Frame 450 of the scene's 6814 lies within the first problem, while its second term is being
    // added.
    seek("13", 450, 6814);
    ASSERT_TRUE(segment());
    EXPECT_EQ(segment()->currentSceneName(), "13");
    EXPECT_NEAR(segment()->currentFrame(), 450, 2);
    EXPECT_EQ(text("TIMU0"), "문제");
    EXPECT_EQ(text("TIMU"), "1");
    EXPECT_EQ(text("T0"), "9");
    // The fields count from 0, so T3 is the fourth term, the one taken away.
    EXPECT_EQ(text("T3"), "-9");
    // Each build says the presses in its own order.
    EXPECT_EQ(text("txt"), std::string(GetParam()) == "005.mod" ? "4를 더해요. 5주로 보수 6을 빼고 10주를 올려요."
                                                                 : "4를 더해요. 10주를 올리고 5주로 보수 6을 빼요.");
    EXPECT_TRUE(playing()) << "the lesson plays on after the seek";
}

TEST_P(Basic5Lesson, RestsOnTheEndStopInItsPlayingState) {
    ASSERT_TRUE(open(file(), 14));
    // Starts 172 frames before the stop, so the lesson reaches it by playing and not by the seek
    // itself.
    seek("14", 900, 1073);
    ASSERT_TRUE(advanceUntil([&] { return segment()->currentFrame() >= 1072; }, 1000.0 / 30));
    harness.advance(3000);
    EXPECT_EQ(segment()->currentSceneName(), "14");
    EXPECT_EQ(segment()->currentFrame(), 1072);
    EXPECT_TRUE(playing());
    EXPECT_EQ(text("txt"), "");
}

// The fourth character tells the builds apart: it is '1' in "0051.mod" and the dot in "005.mod".
INSTANTIATE_TEST_SUITE_P(Builds, Basic5Lesson, ::testing::Values("0051.mod", "005.mod"),
                         [](const auto& info) { return std::string(info.param)[3] == '1' ? "TenFirst" : "ComplementFirst"; });

}  // namespace
