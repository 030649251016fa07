// The basic-1 lesson's cue tables: the scene table's counts, the abacus cue lists' patterns and
// the five problems' form (direct bead moves on one rod).
#include "tests/lessons/LessonTables.h"

#include <algorithm>
#include <cstdlib>
#include <set>

namespace {

using Letters = std::map<std::string, int>;

TEST(BasicOneTables, SubtitleCuesFollowTheSceneTable) {
    lessontables::expectCues("basic1", {LESSON_DIR},
                             {{635, 6, 5, 0}, {567, 4, 5, 0}, {1534, 8, 5, 0}, {1774, 10, 5, 0}, {2241, 8, 5, 0},
                              {4043, 13, 5, 0}, {1758, 8, 5, 0}, {2392, 12, 5, 0}, {1273, 9, 5, 0}, {2341, 10, 5, 0},
                              {4162, 20, 5, 0}, {3057, 15, 5, 0}, {6359, 36, 17, 0}, {840, 7, 5, 0}},
                             30, 1000);
    // The skip of segment 2 (315 to 349) passes over no cue: its third line begins at 310.
    EXPECT_EQ(SceneText::text[2][2], 310);
    // Scene numbers index the table directly, so 14 is the last of the fourteen scenes listed
    // above.
    EXPECT_EQ(SceneText::text[14][5], 750) << "the last line, blanked before the end stop";
}

TEST(BasicOneTables, AbacusCueListsFollowTheirPatterns) {
    struct Expect {
        unsigned scene;
        Letters letters;
        std::string first;
        int firstFrame, lastFrame;
        // In each row below this is the number of "+" cues plus the number of "i" cues plus 2.
        // Scene 13 has 27 + 5 + 2 = 34 and scene 5 has 12 + 0 + 2 = 14, so adding a press to a
        // table raises both its letter counts and this figure.
        std::size_t checkpoints;
    } expected[] = {
        {4, {{"h", 2}, {"z", 2}, {"+", 2}}, "h", 190, 1505, 4},
        {5, {{"n", 1}, {"z", 12}, {"+", 12}, {"h", 12}}, "n", 1, 2180, 14},
        {6, {{"n", 1}, {"z", 16}, {"+", 16}, {"h", 12}}, "n", 1, 3970, 18},
        {8, {{"h", 6}, {"z", 12}, {"+", 12}}, "h", 2, 2240, 14},
        {9, {{"h", 2}, {"z", 2}, {"+", 2}}, "h", 190, 630, 4},
        {10, {{"-", 4}, {"h", 5}, {"=", 4}, {"z", 4}, {"+", 4}}, "-", 230, 1620, 6},
        {11, {{"h", 11}, {"z", 24}, {"+", 24}}, "h", 236, 4160, 26},
        {13, {{"i", 5}, {"z", 27}, {"+", 27}, {"h", 5}}, "i", 47, 6215, 34},
    };
    // Collects the scenes that must have a cue list, so that the loop further down can require all
    // the others to have none.
    std::set<unsigned> withList;
    for (const Expect& e : expected) {
        SCOPED_TRACE("scene " + std::to_string(e.scene));
        withList.insert(e.scene);
        const auto list = SceneText::zupan[e.scene];
        // The list is dereferenced from here on, so a null one ends the whole test instead of
        // moving on to the next row.
        ASSERT_TRUE(list);
        EXPECT_EQ(lessontables::letters(*list), e.letters);
        EXPECT_EQ(list->data.front().letter, e.first);
        EXPECT_EQ(list->frame.front(), e.firstFrame);
        EXPECT_EQ(list->data.back().letter, "h");
        EXPECT_EQ(list->frame.back(), e.lastFrame);
        EXPECT_EQ(list->num.size(), e.checkpoints);
        // Every press is one direct move on the unit rod: the total stays within 0 to 9.
        for (const auto& cue : list->data) {
            // A "+" carries the total after the press, not the amount pressed, so checking this
            // one value covers the state of the rod.
            if (cue.letter == "+") {
                EXPECT_TRUE(*cue.value >= 0 && *cue.value <= 9) << *cue.value;
            }
        }
    }
    for (unsigned k = 0; k < SceneText::zupan.size(); ++k) {
        EXPECT_EQ(SceneText::zupan[k] != nullptr, withList.count(k) == 1) << "scene " << k;
    }
    // Scene 10 clears in two motions: each sweep 21 to 26 frames after its tilt.
    const auto& ten = *SceneText::zupan[10];
    // Cues and frames share an index. For each "-" the inner loop walks on to the next "=", so the
    // table must have one after every "-"; other cues may stand between them.
    for (std::size_t i = 0; i < ten.data.size(); ++i) {
        if (ten.data[i].letter != "-") continue;
        std::size_t j = i + 1;
        while (ten.data[j].letter != "=") ++j;
        EXPECT_GE(ten.frame[j] - ten.frame[i], 21);
        EXPECT_LE(ten.frame[j] - ten.frame[i], 26);
    }
}

TEST(BasicOneTables, TheFiveProblemsAreDirectOnOneRod) {
    // The loops below index five problems, so a different count has to end the test here.
    ASSERT_EQ(SceneText::wenti.size(), 5u);
    for (unsigned k = 0; k < SceneText::number.size(); ++k) EXPECT_EQ(SceneText::number[k] != nullptr, k == 13) << k;
    lessontables::expectProblemBoards(13, 17);
    const auto& selector = *SceneText::number[13];
    EXPECT_EQ(selector.frame[1], 1464) << "problem 2 begins with subtitle line 8";

    // Signs: the first two added, the third taken away; then +- (1 to 3), ++ (4), -+ (5).
    const std::vector<std::string> tails[] = {{"+", "-"}, {"+", "-"}, {"+", "-"}, {"+", "+"}, {"-", "+"}};
    for (std::size_t p = 0; p < 5; ++p) {
        SCOPED_TRACE("problem " + std::to_string(p + 1));
        const auto& problem = *SceneText::wenti[p];
        const auto& rows = *problem.text;
        // The first five rows are signed operands and the sixth is the answer. Both counters start
        // again for each problem.
        int total = 0, bigTakes = 0;
        for (int i = 0; i < 5; ++i) {
            const int v = std::stoi(rows[i]);
            ASSERT_LE(std::abs(v), 9);
            const std::string sign = v < 0 ? "-" : "+";
            if (i < 2) {
                EXPECT_EQ(sign, "+");
            }
            if (i == 2) {
                EXPECT_EQ(sign, "-");
            }
            if (i > 2) {
                // The first three signs are the same in all problems, so tails holds just the last
                // two and i = 3 reads its entry 0. In problem 5 that is "-" for the fourth operand
                // and "+" for the fifth.
                EXPECT_EQ(sign, tails[p][i - 3]);
            }
            // Counts operands from -6 to -9. The check after the loop allows exactly one of them
            // in problems 2 and 3 and none elsewhere; its condition groups as (p == 1 || p == 2) ?
            // 1 : 0.
            if (v < -5) ++bigTakes;
            total += v;
            // The running total is checked after every operand, because a correct final answer
            // could hide a step that leaves the single rod's range.
            EXPECT_TRUE(total >= 0 && total <= 9) << "after operand " << i + 1;
        }
        EXPECT_EQ(rows[5], std::to_string(total));
        EXPECT_EQ(bigTakes, p == 1 || p == 2 ? 1 : 0);
    }

    // Each problem's clear 30 frames after it begins, and every press inside its field's red interval.
    const auto& list = *SceneText::zupan[13];
    // The walk through the cues carries two values: the problem chosen by the latest "i", and the
    // operand pressed last within it, with -1 for none yet.
    std::size_t problem = 0;
    int field = -1;
    for (std::size_t i = 0; i < list.data.size(); ++i) {
        const auto& cue = list.data[i];
        const int f = list.frame[i];
        if (cue.letter == "i") {
            // upper_bound finds the first bound after f, so the entry before it is the interval
            // holding f. Problem 2 begins at 1464 and its clear comes at 1494: the bound found has
            // index 2, and 2 - 1 = 1 is the zero-based problem.
            problem = static_cast<std::size_t>(std::upper_bound(selector.frame.begin(), selector.frame.end(), f) -
                                               selector.frame.begin()) - 1;
            EXPECT_EQ(f, selector.frame[problem] + 30);
            field = -1;
        } else if (cue.letter == "z") {
            const auto& b = SceneText::wenti[problem]->frame;
            // Interval 0 comes before the first operand, and intervals 1 to 5 belong to operands 0
            // to 4, hence the interval - 1 below.
            const int interval = static_cast<int>(std::upper_bound(b.begin(), b.end(), f) - b.begin()) - 1;
            EXPECT_GE(interval, 1) << "frame " << f;
            EXPECT_LE(interval, 5) << "frame " << f;
            // An equal value is allowed because one operand may take several presses: the list has
            // 27 for 25 operands.
            EXPECT_GE(interval - 1, field) << "operands in order";
            field = interval - 1;
            // The cue after a "z" is expected to be its "+", and b[interval + 1] is the frame at
            // which the operand stops being red.
            EXPECT_LT(list.frame[i + 1], b[interval + 1]) << "the press ends while its field is red";
        }
    }
}

}  // namespace
