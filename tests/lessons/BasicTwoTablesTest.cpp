// The basic-2 lesson's cue tables: the scene table's counts, the sums on the board worked with the
// five-bead, the abacus patterns and the five problems' form.
#include "tests/lessons/LessonTables.h"

#include <algorithm>
#include <set>

namespace {

using Letters = std::map<std::string, int>;

// A row gives frame count, cue count, first cue and last cue, where 0 puts the last cue on the
// scene's final frame. Scene 9 is the exception: its last cue is 2078 in a scene of 2079 frames.
// Neighbouring cues must lie 30 to 1000 frames apart.
TEST(BasicTwoTables, SubtitleCuesFollowTheSceneTable) {
    lessontables::expectCues("basic2", {LESSON_DIR},
                             {{1079, 9, 5, 0}, {2155, 10, 5, 0}, {3248, 13, 5, 0}, {1800, 7, 5, 0}, {1901, 9, 5, 0},
                              {1697, 9, 5, 0}, {2078, 10, 5, 0}, {1888, 10, 5, 0}, {2079, 11, 5, 2078},
                              {5893, 36, 5, 0}, {1161, 8, 5, 0}},
                             30, 1000);
}

TEST(BasicTwoTables, EachSumIsWorkedWhileItsNumbersAreRed) {
    struct Sum {
        unsigned scene;
        const char *first, *second;
        // True when the frame on which the sum turns red is itself a subtitle cue, which holds for
        // scene 6 alone.
        bool sumOnCue;
        Letters letters;
        int firstFrame, lastFrame;
    } sums[] = {
        {5, "4", "1", false, {{"h", 3}, {"z", 3}, {"+", 3}}, 10, 1432},
        {6, "4", "1", true, {{"n", 1}, {"i", 1}, {"h", 4}, {"z", 3}, {"+", 3}}, 1, 1211},
        {7, "3", "2", false, {{"n", 1}, {"i", 1}, {"h", 4}, {"z", 3}, {"+", 3}}, 1, 1580},
        {8, "2", "3", false, {{"n", 1}, {"i", 1}, {"h", 3}, {"z", 3}, {"+", 3}}, 1, 1467},
        {9, "4", "1", false, {{"n", 1}, {"i", 1}, {"h", 3}, {"z", 3}, {"+", 3}}, 1, 1366},
    };
    for (const Sum& s : sums) {
        SCOPED_TRACE("scene " + std::to_string(s.scene));
        const auto board = SceneText::number[s.scene];
        ASSERT_TRUE(board && !board->isSelector());
        // The board has six slots: the first three stay blank, slots 3 and 4 hold the operands and
        // slot 5 the sum.
        EXPECT_EQ(*board->text, (std::array<std::string, 6>{"", "", "", s.first, s.second, "5"}));
        // Entry i names the slot that is red from bound i on, and -1 marks none, so slot 3 is red
        // from bound 1 up to bound 2.
        EXPECT_EQ(board->type, (std::vector<int>{-1, 3, 4, 5, -1}));
        ASSERT_EQ(board->frame.size(), 5u);
        const auto& cues = SceneText::text[s.scene];
        EXPECT_EQ(board->frame.front(), 5);
        EXPECT_EQ(board->frame.back(), cues.back());
        for (int b : {0, 1, 2, 4}) EXPECT_TRUE(std::count(cues.begin(), cues.end(), board->frame[b])) << "bound " << b;
        EXPECT_EQ(std::count(cues.begin(), cues.end(), board->frame[3]) == 1, s.sumOnCue) << "the sum's bound";

        const auto& list = *SceneText::zupan[s.scene];
        EXPECT_EQ(lessontables::letters(list), s.letters);
        EXPECT_EQ(list.frame.front(), s.firstFrame);
        EXPECT_EQ(list.frame.back(), s.lastFrame);
        // The first number while T3 is red, both steps of the second while T4 is red; the sum after 5.
        std::vector<int> presses;
        for (std::size_t i = 0; i < list.data.size(); ++i) {
            if (list.data[i].letter == "z" || list.data[i].letter == "+") presses.push_back(list.frame[i]);
        }
        ASSERT_EQ(presses.size(), 6u);
        // Comparing the outer presses of each group is enough as long as the list's frames ascend.
        EXPECT_TRUE(presses[0] >= board->frame[1] && presses[1] < board->frame[2]);
        EXPECT_TRUE(presses[2] >= board->frame[2] && presses[5] < board->frame[3]);
        // The search cannot miss, because the press frame was copied from this same list. The
        // index it gives leads back to the command, whose value must be 5.
        EXPECT_EQ(*list.data[std::find(list.frame.begin(), list.frame.end(), presses[5]) - list.frame.begin()].value, 5);
        if (s.scene >= 6) {
            EXPECT_EQ(list.data[1].letter, "i");
        }
    }
    // Scene 2 has abacus patterns but is not one of the worked sums, so its list is checked apart
    // from the table.
    const auto& two = *SceneText::zupan[2];
    EXPECT_EQ(lessontables::letters(two), (Letters{{"h", 5}, {"z", 4}, {"+", 4}}));
    EXPECT_EQ(two.frame.front(), 10);
    EXPECT_EQ(two.frame.back(), 863);
    for (unsigned k : {1u, 3u, 4u, 11u}) {
        EXPECT_FALSE(SceneText::zupan[k]) << k;
        EXPECT_FALSE(SceneText::number[k]) << k;
    }
}

TEST(BasicTwoTables, TheFiveProblemsUseTheFiveBead) {
    lessontables::expectProblemBoards(10, 5);
    const auto& selector = *SceneText::number[10];
    // Selector bound p starts problem p + 1, so problem 2 starts at 1221 and problem 5 at 4689.
    EXPECT_EQ(selector.frame[1], 1221);
    EXPECT_EQ(selector.frame[4], 4689);
    // A multiset keeps repeated values and ignores which problem each came from.
    std::multiset<int> negatives;
    for (std::size_t p = 0; p < 5; ++p) {
        SCOPED_TRACE("problem " + std::to_string(p + 1));
        const auto& problem = *SceneText::wenti[p];
        int total = 0, fiveAdds = 0, negativesHere = 0;
        for (int i = 0; i < 5; ++i) {
            const int v = std::stoi((*problem.text)[i]);
            if (i == 0) {
                EXPECT_GT(v, 0);
            }
            if (v < 0) {
                ++negativesHere;
                EXPECT_GE(i, 2) << "the negative stands third, fourth or fifth";
                negatives.insert(v);
                if (v < -5) {
                    // Both sides count beads beyond the five: taking 7 from 8 needs 2 ones and has
                    // 3.
                    EXPECT_GE(total - 5, -v - 5) << "6 or 7 taken from the five-bead and its ones";
                }
            } else if (i > 0 && 4 - total % 5 < v) {
                // 4 - total % 5 is the number of ones beads still free. At 3 only one is free, so
                // adding 2 needs the five-bead. From 5 upward the same condition would carry the
                // total past 9, which the range check below rejects.
                ++fiveAdds;
            }
            total += v;
            // Checked after every operand, so no step along the way leaves a single digit, not
            // just the final answer.
            EXPECT_TRUE(total >= 0 && total <= 9);
        }
        EXPECT_EQ(negativesHere, 1);
        EXPECT_GE(fiveAdds, 1) << "an addition that needs the five-bead";
        EXPECT_EQ((*problem.text)[5], std::to_string(total));
        EXPECT_TRUE(total >= 1 && total <= 8);
    }
    EXPECT_EQ(negatives, (std::multiset<int>{-7, -6, -6, -5, -5}));

    // The skips: 740>777 passes over frame 750 (problem 1's fifth operand turns red), 1183>1276 over
    // problem 2's start and clear, 4653>4755 over problem 5's; 1018>1043 and 5740>5768 lie in
    // answer intervals and pass over no cue and no command.
    const auto& p1 = SceneText::wenti[0]->frame;
    EXPECT_EQ(p1[5], 750);
    // Bound 6 opens the answer, which lasts until problem 2 starts at 1221, so a bound before 1018
    // puts 1018>1043 wholly inside it.
    EXPECT_LT(p1[6], 1018);
    EXPECT_LT(SceneText::wenti[4]->frame[6], 5740);
    const auto& list = *SceneText::zupan[10];
    EXPECT_EQ(lessontables::letters(list), (Letters{{"i", 5}, {"z", 37}, {"+", 37}, {"h", 5}}));
    EXPECT_EQ(list.frame.front(), 35);
    EXPECT_EQ(list.frame.back(), 5709);
    // Each of these stands 30 frames after its problem's start: 5, 1221 and 4689.
    for (int clear : {35, 1251, 4719}) EXPECT_TRUE(std::count(list.frame.begin(), list.frame.end(), clear)) << clear;
    for (int f : list.frame) {
        for (auto [from, to] : {std::pair{740, 777}, {1018, 1043}, {4653, 4755}, {5740, 5768}}) {
            if (f == 1251 || f == 4719) continue;  // a clear the landing runs
            // Both ends are exclusive, since the skip's own frame and its landing frame are played
            // and may carry a command.
            EXPECT_FALSE(f > from && f < to) << "command at " << f << " inside the skip " << from << ">" << to;
        }
    }
}

}  // namespace
