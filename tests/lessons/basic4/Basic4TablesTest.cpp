// The basic-4 lesson's cue tables in one bead order (BASIC4_TEN_FIRST), replayed through the
// bead-move planner and played on the segments' own built art: every press is one bead move,
// a seek restores the value the lesson shows there, and the subtitles blank where they should.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/app/Harness.h"
#include "platform/art/Library.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/sound/Mixer.h"
#include "src/Main.h"
#include "src/SceneText.h"
#include "src/aniClip/Clips.h"
#include "src/zupan/Robot.h"
#include "src/zupan/ZupanRobot.h"

namespace {

constexpr bool kTenFirst = BASIC4_TEN_FIRST;

// What a scene's cue list holds of each letter (both orders alike but scene 6).
struct Shape {
    unsigned scene, commands, n, i, h, z;
};
constexpr Shape kShapes[] = {
    {5, 9, 0, 0, 3, 3},  {6, kTenFirst ? 11u : 10u, 1, 1, kTenFirst ? 3u : 2u, 3},
    {7, 10, 1, 1, 2, 3}, {8, 10, 1, 1, 2, 3}, {9, 10, 1, 1, 2, 3}, {10, 10, 1, 1, 2, 3},
    {11, 12, 1, 1, 2, 4}, {12, 12, 1, 1, 2, 4}, {13, 12, 1, 1, 2, 4}, {14, 12, 1, 1, 2, 4},
    {15, 94, 1, 5, 10, 39},
};

TEST(Basic4Tables, EveryPressIsOneBeadMoveAndEveryPlusCarriesTheValue) {
    for (const Shape& shape : kShapes) {
        const auto list = SceneText::zupanAt(shape.scene);
        ASSERT_TRUE(list) << "scene " << shape.scene;
        std::map<std::string, unsigned> letters;
        for (const auto& cue : list->data) ++letters[cue.letter];
        EXPECT_EQ(list->data.size(), shape.commands) << "scene " << shape.scene;
        EXPECT_EQ(letters["n"], shape.n) << "scene " << shape.scene;
        EXPECT_EQ(letters["i"], shape.i) << "scene " << shape.scene;
        EXPECT_EQ(letters["h"], shape.h) << "scene " << shape.scene;
        EXPECT_EQ(letters["z"], shape.z) << "scene " << shape.scene;
        EXPECT_EQ(letters["+"], shape.z) << "scene " << shape.scene;
        EXPECT_EQ(list->frame.front(), 1) << "every list starts at the scene's first frame";

        zupan::Robot robot;  // the lesson abacus keeps the planner's own carry order
        for (std::size_t k = 0; k < list->data.size(); ++k) {
            const ZupanCue& cue = list->data[k];
            const std::string at = "scene " + std::to_string(shape.scene) + ", cue " + std::to_string(k + 1);
            if (cue.letter == "n") robot.setNum(*cue.value);
            if (cue.letter == "i") robot.setNum(0);
            if (cue.letter != "z") continue;
            const long long before = robot.num();
            const auto plan = robot.getData(*cue.value);
            ASSERT_TRUE(plan) << at;
            EXPECT_EQ(plan->size(), 1u) << at << ": \"z\" " << *cue.value << " from " << before;
            ASSERT_LT(k + 1, list->data.size());
            EXPECT_EQ(list->data[k + 1].letter, "+") << at;
            EXPECT_EQ(list->data[k + 1].value, robot.num()) << at;
        }
    }
}

// In the ten-first order a carry first goes past the sum by ten; in the other it first drops
// below the value it started from.
TEST(Basic4Tables, CarriesGoInTheBuildsOrder) {
    const auto sum = SceneText::zupanAt(12);  // 7 + 3
    std::vector<long long> pluses;
    for (const auto& cue : sum->data) {
        if (cue.letter == "+") pluses.push_back(*cue.value);
    }
    EXPECT_EQ(pluses, kTenFirst ? (std::vector<long long>{7, 17, 15, 10}) : (std::vector<long long>{7, 5, 0, 10}));
    // Problem 5 opens 9, 4: the one carry whose complement 6 takes a ones-bead and the five-bead apart.
    const auto problems = SceneText::zupanAt(15);
    std::vector<long long> fifth;
    for (std::size_t k = 0, i = 0; k < problems->data.size(); ++k) {
        if (problems->data[k].letter == "i") ++i;
        if (i == 5 && problems->data[k].letter == "z") fifth.push_back(*problems->data[k].value);
    }
    EXPECT_EQ(fifth, kTenFirst ? (std::vector<long long>{9, 10, -1, -5, 5, -5, 1, 10, -3})
                               : (std::vector<long long>{9, -1, -5, 10, 5, -5, 1, -3, 10}));
}

TEST(Basic4Tables, TheFiveProblemsKeepTheLessonsRules) {
    ASSERT_EQ(SceneText::wenti.size(), 5u);
    std::vector<std::string> firsts;
    for (std::size_t p = 0; p < 5; ++p) {
        const auto& rows = *SceneText::wenti[p]->text;
        int total = 0, negatives = 0;
        for (int r = 0; r < 5; ++r) {
            const int term = std::stoi(rows[r]);
            EXPECT_LE(std::abs(term), 9) << "problem " << p + 1;
            negatives += term < 0;
            if (term < 0) {
                EXPECT_TRUE(r == 2 || r == 3) << "problem " << p + 1 << ": the third or fourth term";
            }
            total += term;
        }
        EXPECT_EQ(rows[5], std::to_string(total)) << "problem " << p + 1;
        EXPECT_GE(total, 20);
        EXPECT_LE(total, 29);
        EXPECT_EQ(negatives, p % 2 == 0 ? 1 : 0) << "problems 1, 3 and 5 take one term away";
        EXPECT_EQ(SceneText::wenti[p]->title, "문제");
        EXPECT_EQ(SceneText::wenti[p]->num, std::to_string(p + 1));
        firsts.push_back(rows[0]);
    }
    EXPECT_EQ(firsts[4], "9");
    EXPECT_EQ((*SceneText::wenti[4]->text)[1], "4") << "problem 5 begins 9, 4";
}

// A segment of the build as its module carries it: the generated art with the lesson's tables.
class Segment : public lesson::TableListMain {};

class Basic4Segment : public ::testing::Test {
protected:
    Basic4Segment() { tq::Mixer::get().closeDevice(); }
    ~Basic4Segment() override { tq::Mixer::get().stopAll(); }

    std::shared_ptr<lesson::Main> load(int scene) {
        std::ifstream in(std::string(BASIC4_ART_DIR) + "/" + std::to_string(scene) + "/art.json");
        std::stringstream text;
        text << in.rdbuf();
        library = tq::Library::parse(text.str());
        lesson::registerSegmentClasses(*library);
        zupan::lesson::ZupanRobot::registerClasses(*library);
        library->registerClass<Segment>("Segment");
        lesson::Main::artLibrary = library;
        auto segment = library->create<lesson::Main>("Segment");
        if (segment) harness.stage().addChild(segment);
        return segment;
    }
    // Where a seek leaves the segment: stopped at the frame, its steps resynchronised.
    void seek(lesson::Main& segment, int frame) {
        segment.setIsPlayin(false);
        segment.gotoAndStop(frame);
        segment.jump();
    }
    std::string subtitle(lesson::Main& segment) { return segment.getChild<tq::TextField>("txt")->text(); }
    std::vector<std::string> lines(lesson::Main& segment) {
        std::vector<std::string> out;
        std::stringstream all(segment.getChild<tq::TextField>("Text")->text());
        for (std::string line; std::getline(all, line, '\r');) out.push_back(line);
        return out;
    }

    tq::Harness harness{1024, 768, 30};
    std::shared_ptr<tq::Library> library;
};

// The value the abacus shows after a seek to each checkpoint and to the frame before the next:
// a "+" or "n" its value, an "i" 0, and past the closing "h" the sum the lesson ends on.
TEST_F(Basic4Segment, ASeekRestoresTheValueOfItsCheckpoint) {
    struct Case {
        unsigned scene;
        std::vector<long long> values;  // per checkpoint, in order
    } cases[] = {
        {12, kTenFirst ? std::vector<long long>{10, 0, 7, 17, 15, 10, 10} : std::vector<long long>{10, 0, 7, 5, 0, 10, 10}},
        {15, kTenFirst
                 ? std::vector<long long>{0,  0,  8,  18, 15, 10, 12, 22, 21, 24, 0,  3,  8,  18, 15, 19, 29, 27, 0,  7,  17, 16, 11,
                                          14, 19, 29, 25, 0,  6,  9,  19, 15, 19, 29, 28, 0,  9,  19, 18, 13, 18, 13, 14, 24, 21, 21}
                 : std::vector<long long>{0,  0,  8,  5,  15, 10, 12, 11, 21, 24, 0,  3,  8,  5,  15, 19, 17, 27, 0,  7,  6,  16, 11,
                                          14, 19, 15, 25, 0,  6,  9,  5,  15, 19, 18, 28, 0,  9,  8,  3,  13, 18, 13, 14, 11, 21, 21}},
    };
    for (const Case& c : cases) {
        auto segment = load(c.scene);
        ASSERT_TRUE(segment) << "scene " << c.scene;
        harness.advance(1000.0 / 30);  // the placeholder has made the abacus
        auto abacus = segment->addZupan();
        const auto list = SceneText::zupanAt(c.scene);
        ASSERT_EQ(list->num.size(), c.values.size()) << "scene " << c.scene << "'s checkpoints";
        for (std::size_t k = 0; k < list->num.size(); ++k) {
            const int from = list->frame[list->num[k]];
            const int to = k + 1 < list->num.size() ? list->frame[list->num[k + 1]] - 1 : segment->totalFrames();
            for (int frame : {from, to}) {
                seek(*segment, frame);
                EXPECT_EQ(abacus->num(), c.values[k]) << "scene " << c.scene << ", frame " << frame;
            }
        }
        if (c.scene == 15) {
            seek(*segment, 1300);  // inside the skip after problem 1: its sum
            EXPECT_EQ(abacus->num(), 24);
        }
        harness.stage().removeChild(segment.get());
    }
}

// The frames where the Parts fix what the subtitle shows: line k (from 1), or blank (0).
TEST_F(Basic4Segment, SubtitlesBlankInTheLastFourFramesBeforeACue) {
    struct Case {
        unsigned scene;
        std::vector<std::pair<int, int>> frameLine;
    } cases[] = {
        {1, {{1086, 8}, {1087, 0}, {1090, 0}, {1091, 0}, {1094, 0}}},
        {3, {{2486, 11}, {2487, 0}, {2489, 0}}},
        {4, {{191, 1}, {200, 1}, {201, 0}, {204, 0}, {205, 2}, {274, 2}, {523, 3}, {564, 3}, {2362, 11}, {2363, 0}, {2390, 0}}},
        {15, {{4020, 22}, {6545, 35}, {6546, 0}, {6550, 0}, {6556, 0}}},
        {16, {{598, 4}, {599, 0}, {602, 0}, {603, 5}, {675, 5}, {1101, 9}, {1102, 0}, {1111, 0}}},
    };
    for (const Case& c : cases) {
        auto segment = load(c.scene);
        ASSERT_TRUE(segment) << "scene " << c.scene;
        const auto all = lines(*segment);
        ASSERT_EQ(all.size() + 1, SceneText::text[c.scene].size()) << "scene " << c.scene << ": a line per cue interval";
        for (const auto& [frame, line] : c.frameLine) {
            seek(*segment, frame);
            EXPECT_EQ(subtitle(*segment), line ? all[line - 1] : "") << "scene " << c.scene << ", frame " << frame;
        }
        harness.stage().removeChild(segment.get());
    }
}

}  // namespace
