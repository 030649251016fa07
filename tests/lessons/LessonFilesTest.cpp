// The course's lessons as they are built and installed: every lesson file's segments, one per
// scene with its timeline's length and nothing after the last, segment 1's scene list, and the
// frame actions, each run on the headless stage where the lesson's description puts it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <numeric>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "job/com/DataMngr.h"
#include "platform/app/Harness.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Stage.h"
#include "platform/io/Folders.h"
#include "platform/module/Loader.h"
#include "platform/sound/Mixer.h"
#include "src/com/SegmentController.h"

namespace fs = std::filesystem;

namespace {

// What a frame does when it is reached. Skip jumps to another frame and EndStop halts the segment.
// EyeHold and Biyan stop the eye clip at frames 100 and 90, while EyePlay sets it playing. For
// Zayan only the segment's own position is checked.
enum class Kind { Skip, EndStop, EyeHold, EyePlay, Biyan, Zayan };

struct Action {
    // Counted from 1, like the frame, and used directly as the suffix of the segment's file name.
    int segment;
    int frame;
    Kind kind;
    int to = 0;  // a skip's landing frame
};

struct Lesson {
    // Also becomes the test's name suffix, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    // Several files of one lesson must each carry the full set of segments with the same lengths.
    // The frame actions are run on the first file only.
    std::vector<const char*> files;  // "extern_resource/..../000.mod"
    std::vector<int> frames;         // per scene
    // Written out separately from the per-scene lengths, so a mistyped length shows up as a wrong
    // sum before any file is loaded.
    int total;
    std::vector<const char*> help;   // per scene
    // May be empty, as for pairs_first, in which case the action test has nothing to run.
    std::vector<Action> actions;
};

const std::vector<Lesson>& lessons() {
    static const std::vector<Lesson> all = {
        {"intro",
         {"extern_resource/lecture_movies/01/000.mod", "extern_resource/lecture_movies/01/0001.mod"},
         {682, 1803, 3118, 2216, 6259, 4584, 3624, 2600, 2839, 2720, 2788, 2342, 1121, 1571, 1797, 1574},
         41638,
         {"인사말", "주판셈과 암산", "주판의 명칭 및 구조와 주판보고 읽기", "가름대와 자리점", "숫자 단위 자리점",
          "아래왈과 윗알", "6, 7, 8, 9를 놓기", "10, 20, 30, 40을 놓기", "주판보고 읽기 23, 34, 42, 53",
          "주판보고 읽기 67, 74, 86, 98", "주판보고 읽기 111, 237, 805", "주판보고 읽기 2,345, 5,432",
          "주판보고 읽기 9,027", "주판보고 읽기 76,483", "주판보고 읽기 90,205",
          "주판의 명칭 및 구조와 주판보고 읽기 마지막 인사말."},
         {{1, 12, Kind::EyeHold}, {1, 41, Kind::EyePlay}, {16, 1572, Kind::EndStop}}},
        {"pairs",
         {"extern_resource/movies/couplebosu.mod"},
         {1067, 1873, 3679, 1088},
         7707,
         {"짝과 보수에 대한 설명", "5에 대한 짝 1 + 4, 2 + 3", "10에 대한 보수", "짝과 보수 마지막 인사말."},
         {{1, 14, Kind::Biyan}, {1, 49, Kind::Zayan}}},
        {"pairs_first",
         {"extern_resource/movies/couplebosu0.mod"},
         {1067, 1873, 3679, 1088},
         7707,
         {"짝과 보수에 대한 설명", "5에 대한 짝 1 + 4, 2 + 3", "10에 대한 보수", "짝과 보수 마지막 인사말."},
         {}},
        {"basic1",
         {"extern_resource/lecture_movies/02/001.mod"},
         {635, 567, 1534, 1774, 2241, 4043, 1758, 2392, 1273, 2341, 4162, 3057, 6359, 840},
         32976,
         {"인사말 안녕하세요?", "6단계 학습을 하기 전에", "주판 사용법.", "덧셈과 뺄셈 방법", "1,2,3로 덧셈과 뺄셈",
          "4,5,6,7,8,9로 덧셈과 뺄셈", "1부터 9까지 덧셈 뺄셈 마무리", "1단계 운주 운지법", "2단계 운주 운지법",
          "3단계 운주 운지법", "4단계 운주 운지법", "7단계 운주 운지법 설명", "기초1단계 호산에 의한 문제",
          "기초 1단계 마지막 인사말."},
         {{1, 12, Kind::EyeHold}, {1, 41, Kind::EyePlay}, {2, 315, Kind::Skip, 349}, {14, 837, Kind::EndStop}}},
        {"basic2",
         {"extern_resource/lecture_movies/03/002.mod"},
         {1079, 2155, 3248, 1800, 1901, 1697, 2078, 1888, 2079, 5893, 1161},
         24979,
         {"인사말 안녕하세요?", "기초 2단계 주판 놓는법", "짝이라는 말이 무엇일까요?", "5주를 이용하는 덧셈을 해 보겠습니다.",
          "4에다 1을 더할때", "4에다 1을 더할때 다른설명", "3에다 2을 더할때", "2에다 3을 더할때", "4에다 1을 더할때",
          "5주를 이용하는 덧셈 문제", "기초 2단계 마지막 인사말."},
         {{1, 12, Kind::EyeHold}, {1, 41, Kind::EyePlay}, {10, 740, Kind::Skip, 777}, {10, 1018, Kind::Skip, 1043},
          {10, 1183, Kind::Skip, 1276}, {10, 4653, Kind::Skip, 4755}, {10, 5740, Kind::Skip, 5768},
          {11, 1158, Kind::EndStop}}},
        {"basic3",
         {"extern_resource/lecture_movies/04/003.mod", "extern_resource/lecture_movies/04/0031.mod"},
         {1190, 1229, 3397, 2169, 1858, 1758, 2045, 7067, 1152},
         21865,
         {"인사말 안녕하세요?", "5를 먼저 빼주고 짝을 더해준다.", "5에서 1을 뺄때", "5에서 1을 빼는 다른설명", "5에서 2을 뺄때",
          "5에서 3을 뺄때", "5에서 4을 뺄때", "5주를 이용하는 뺄셈 문제", "기초 3단계 마지막 인사말."},
         {{1, 12, Kind::EyeHold}, {1, 41, Kind::EyePlay}, {8, 3425, Kind::Skip, 3530}, {9, 948, Kind::Skip, 1013},
          {9, 1150, Kind::EndStop}}},
    };
    return all;
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Lesson.
// Without it a failure would print the struct's raw bytes.
void PrintTo(const Lesson& lesson, std::ostream* os) { *os << lesson.name; }

// Puts the number before the last dot: "01/000.mod" with 2 gives "01/000_2.mod".
std::string segmentPath(const std::string& file, int k) {
    return file.substr(0, file.rfind('.')) + "_" + std::to_string(k) + ".mod";
}

class LessonFiles : public ::testing::TestWithParam<Lesson> {
protected:
    LessonFiles() {
        if (const char* install = std::getenv("TQ_INSTALL_DIR")) tq::Folders::setInstall(install);
        tq::Mixer::get().useNullDevice();
    }
    ~LessonFiles() override {
        // The destructor body runs before the members are destroyed, so the loaders are unloaded
        // while the harness and its stage still exist.
        for (auto& l : loaders) l->unloadAndStop();
        tq::Folders::reset();
    }

    // Segment k of a lesson file, loaded and put on the stage, stopped at frame 1.
    std::shared_ptr<tq::MovieClip> segment(const std::string& file, int k) {
        auto loader = std::make_shared<tq::Loader>();
        // Kept until the fixture ends, so segments loaded earlier in a test stay on the stage
        // beside the later ones.
        loaders.push_back(loader);
        harness.stage().addChild(loader);
        loader->load("app:/" + segmentPath(file, k));
        // Waits up to 2000 ms of harness time in steps of 10. If nothing arrives, or the content
        // is no movie clip, the result is null and callers must assert on it.
        for (int t = 0; t < 2000 && !loader->content(); t += 10) harness.advance(10);
        auto clip = std::dynamic_pointer_cast<tq::MovieClip>(loader->content());
        // The cast is to a reference, so a clip that is not a SegmentController throws instead of
        // being passed on.
        if (clip) dynamic_cast<SegmentController&>(*clip).setIsPlayin(false);
        return clip;
    }

    // One frame's time at the harness's rate of 30 per second. The two must change together, or a
    // call would no longer step exactly one frame.
    void frame() { harness.advance(1000.0 / 30); }

    tq::Harness harness{1024, 768, 30};
    std::vector<std::shared_ptr<tq::Loader>> loaders;
};

TEST_P(LessonFiles, EverySceneIsASegmentOfItsLengthAndNothingFollows) {
    const Lesson& lesson = GetParam();
    ASSERT_EQ(std::accumulate(lesson.frames.begin(), lesson.frames.end(), 0), lesson.total);
    for (const std::string file : lesson.files) {
        ASSERT_TRUE(fs::exists(tq::Folders::install() / file)) << file;
        for (std::size_t k = 1; k <= lesson.frames.size(); ++k) {
            auto clip = segment(file, static_cast<int>(k));
            ASSERT_TRUE(clip) << segmentPath(file, k);
            EXPECT_EQ(clip->currentSceneName(), std::to_string(k));
            EXPECT_EQ(clip->totalFrames(), lesson.frames[k - 1]) << segmentPath(file, k);
            const auto& list = dynamic_cast<SegmentController&>(*clip).sceneList();
            EXPECT_EQ(list.has_value(), k == 1) << "only segment 1 reports the scene list";
            // Leaves before the list is read, both for later segments and when segment 1 failed to
            // report one.
            if (k != 1 || !list) continue;
            EXPECT_EQ(list->totalFrames, lesson.total);
            ASSERT_EQ(list->scenes.size(), lesson.frames.size());
            for (std::size_t s = 0; s < list->scenes.size(); ++s) {
                EXPECT_EQ(list->scenes[s].name, std::to_string(s + 1));
                EXPECT_EQ(list->scenes[s].numFrames, lesson.frames[s]);
                EXPECT_EQ(list->scenes[s].help, lesson.help[s]);
            }
        }
        // With sixteen scenes this is 17, so a file ending in _17.mod left in the install folder
        // fails the test.
        const int next = static_cast<int>(lesson.frames.size()) + 1;
        EXPECT_FALSE(fs::exists(tq::Folders::install() / segmentPath(file, next))) << "no segment after the last";
    }
}

TEST_P(LessonFiles, FrameActionsRunWhereTheyStand) {
    const Lesson& lesson = GetParam();
    const std::string file = lesson.files.front();
    for (const Action& a : lesson.actions) {
        SCOPED_TRACE("segment " + std::to_string(a.segment) + ", frame " + std::to_string(a.frame));
        auto clip = segment(file, a.segment);
        ASSERT_TRUE(clip);
        // May be null here. Only the kinds that use the eye assert it, inside their own cases.
        auto eye = clip->getChild<tq::MovieClip>("ll");
        // Played into the action's frame from the one before it.
        clip->gotoAndStop(a.frame - 1);
        // segment() left this flag false, so it is set again before play starts.
        dynamic_cast<SegmentController&>(*clip).setIsPlayin(true);
        clip->gotoAndPlay(a.frame - 1);
        frame();
        switch (a.kind) {
        case Kind::Skip:
            EXPECT_EQ(clip->currentFrame(), a.to) << "the skip lands";
            frame();
            // For the skip 740>777 play starts at 739, the first step must show 777 and the second
            // 778. The second step proves that the landing did not stop the clip.
            EXPECT_EQ(clip->currentFrame(), a.to + 1) << "and plays on";
            break;
        case Kind::EndStop:
            EXPECT_EQ(clip->currentFrame(), a.frame);
            frame();
            // The stop stands before the timeline's end, for example at 1572 of 1574 frames, so a
            // second step that stays put shows a real stop and not just the end of the frames.
            EXPECT_EQ(clip->currentFrame(), a.frame) << "the lesson rests on the end stop";
            EXPECT_FALSE(clip->isPlaying());
            break;
        case Kind::EyeHold:
            ASSERT_TRUE(eye);
            EXPECT_EQ(eye->currentFrame(), 100);
            EXPECT_FALSE(eye->isPlaying());
            break;
        case Kind::EyePlay:
            ASSERT_TRUE(eye);
            EXPECT_TRUE(eye->isPlaying());
            break;
        case Kind::Biyan:
            ASSERT_TRUE(eye);
            EXPECT_EQ(eye->currentFrame(), 90) << "the eyes shut";
            EXPECT_FALSE(eye->isPlaying());
            break;
        case Kind::Zayan:
            ASSERT_TRUE(eye);
            EXPECT_EQ(clip->currentFrame(), a.frame);
            break;
        }
        if (a.kind == Kind::Biyan || a.kind == Kind::EyeHold) {
            // A seek runs the eye call only when it lands on its very frame.
            eye->gotoAndStop(1);
            clip->gotoAndStop(a.frame + 1);
            EXPECT_EQ(eye->currentFrame(), 1) << "a seek beside the frame runs nothing";
            clip->gotoAndStop(a.frame);
            EXPECT_EQ(eye->currentFrame(), a.kind == Kind::Biyan ? 90 : 100) << "a seek onto the frame runs the call";
        }
        if (a.kind != Kind::Skip) continue;
        // A frame that is not the skip's plays on into the next.
        clip->gotoAndPlay(a.frame - 2);
        frame();
        EXPECT_EQ(clip->currentFrame(), a.frame - 1);
    }
}

// Every lecture item of the catalog that names one of these lessons' files finds it installed.
TEST(CourseLessons, EveryCatalogLectureOfTheseLessonsOpensAnInstalledFile) {
    std::set<std::string> files;
    // The set merges all lessons' files into eight distinct paths.
    for (const Lesson& lesson : lessons()) files.insert(lesson.files.begin(), lesson.files.end());
    DataMngr::init();
    int items = 0;
    for (const auto& book : DataMngr::arrBookInfo) {
        for (const auto& lesson : book->arrLssnInfo) {
            for (const auto& item : lesson->arrCntt) {
                if (item->cnttTp != DataMngr::CNTTTP_EXTERNAL_MOVIE) continue;
                // The catalog's links begin with a slash, so the prefix is joined without one to
                // match the paths in the lesson table.
                if (!files.count("extern_resource" + item->link)) continue;
                ++items;
            }
        }
    }
    // Catalog items are counted, not distinct files: 2 for intro, 2 for pairs, 4 for 001 and 002,
    // and 2 for 003 and 0031.
    EXPECT_EQ(items, 10) << "intro 000 and 0001, the pairs lesson in both books, 001 and 002 in both series, 003 and 0031";
    // This test has no fixture, so it sets the install folder itself and resets it at the end to
    // leave nothing behind for later tests.
    tq::Folders::reset();
    if (const char* install = std::getenv("TQ_INSTALL_DIR")) tq::Folders::setInstall(install);
    for (const std::string& file : files) EXPECT_TRUE(fs::exists(tq::Folders::install() / file)) << file;
    tq::Folders::reset();
}

// Runs both parameterised tests once per lesson, twelve runs in all, each named after its lesson,
// such as FrameActionsRunWhereTheyStand/basic2.
INSTANTIATE_TEST_SUITE_P(Course, LessonFiles, ::testing::ValuesIn(lessons()),
                         [](const ::testing::TestParamInfo<Lesson>& info) { return std::string(info.param.name); });

}  // namespace
