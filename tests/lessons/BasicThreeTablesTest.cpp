// The basic-3 lesson's cue tables: the scene table's counts, the boards of 5 - 1 to 5 - 4 worked
// with the five-bead, the abacus patterns and the five problems' form.
#include "tests/lessons/LessonTables.h"

#include <algorithm>
#include <set>

namespace {

using Letters = std::map<std::string, int>;
using Rows = std::array<std::string, 6>;

// Gives the index of the last bound at or before the frame, for bounds in rising order. With
// bounds 5, 20, 30, frame 4 gives -1, frame 5 gives 0, frame 20 gives 1, and 30 or anything later
// gives 2. A caller must rule out -1 before using the result as an index.
int intervalOf(const std::vector<int>& bounds, int frame) {
    return static_cast<int>(std::upper_bound(bounds.begin(), bounds.end(), frame) - bounds.begin()) - 1;
}

TEST(BasicThreeTables, SubtitleCuesFollowTheSceneTable) {
    lessontables::expectCues("basic3", {LESSON_DIR},
                             {{1190, 9, 5, 0}, {1229, 6, 5, 0}, {3397, 16, 5, 0}, {2169, 13, 5, 0}, {1858, 12, 5, 0},
                              {1758, 12, 5, 0}, {2045, 13, 5, 0}, {7067, 36, 5, 0}, {1152, 8, 5, 0}},
                             30, 1000);
    // Scene 9 skips 948>1013 over the cue at 955, whose line shows from the landing frame.
    const auto& nine = SceneText::text[9];
    // The neighbours of the cue at 955 must lie outside the skip, which shows that it is the one
    // cue passed over. Looking at both of them needs a cue on either side of it in the table.
    const auto at = std::find(nine.begin(), nine.end(), 955);
    ASSERT_NE(at, nine.end());
    EXPECT_LT(*(at - 1), 948);
    EXPECT_GT(*(at + 1), 1013);
}

TEST(BasicThreeTables, EachBoardIsWorkedWhileItsTermsAreRed) {
    struct Board {
        unsigned scene;
        Rows rows;
        // Each entry is the row drawn red in the interval that starts at the matching frame bound:
        // 0 to 4 are terms, 5 is the answer and -1 is none. In scene 5, type 4 stands for the row
        // holding "-2".
        std::vector<int> type;
        int firstBound;
        Letters letters;
        int start;  // the value shown from frame 1, -1 for none
        int firstFrame, lastFrame;
        std::size_t checkpoints;
    } boards[] = {
        {3, {"", "7", "-1", "-1", "-1", "4"}, {-1, 1, 2, 3, 4, 5, -1}, 22, {{"h", 5}, {"z", 5}, {"+", 5}}, -1, 30, 2880, 7},
        {4, {"", "", "", "5", "-1", "4"}, {-1, 3, 4, 5, -1}, 22, {{"n", 1}, {"i", 1}, {"h", 4}, {"z", 3}, {"+", 3}}, 4, 1, 1570, 6},
        {5, {"", "", "", "5", "-2", "3"}, {-1, 3, 4, 5, -1}, 5, {{"n", 1}, {"i", 1}, {"h", 3}, {"z", 3}, {"+", 3}}, 4, 1, 1420, 6},
        {6, {"", "", "", "5", "-3", "2"}, {-1, 3, 4, 5, -1}, 5, {{"n", 1}, {"i", 1}, {"h", 3}, {"z", 3}, {"+", 3}}, 3, 1, 1330, 6},
        {7, {"", "", "", "5", "-4", "1"}, {-1, 3, 4, 5, -1}, 5, {{"n", 1}, {"i", 1}, {"h", 3}, {"z", 3}, {"+", 3}}, 2, 1, 1370, 6},
    };
    for (const Board& b : boards) {
        SCOPED_TRACE("scene " + std::to_string(b.scene));
        const auto board = SceneText::number[b.scene];
        // A selector has no rows of its own, so this check comes before the text is dereferenced
        // below.
        ASSERT_TRUE(board && !board->isSelector());
        EXPECT_EQ(board->title, "");
        EXPECT_EQ(board->num, "");
        EXPECT_EQ(*board->text, b.rows);
        EXPECT_EQ(board->type, b.type);
        // An interval found in frame is used below as an index into type, so the two lists must be
        // equally long.
        ASSERT_EQ(board->frame.size(), b.type.size());
        EXPECT_EQ(board->frame.front(), b.firstBound);
        EXPECT_EQ(board->frame.back(), SceneText::text[b.scene].back());

        const auto& list = *SceneText::zupan[b.scene];
        EXPECT_EQ(lessontables::letters(list), b.letters);
        EXPECT_EQ(list.frame.front(), b.firstFrame);
        EXPECT_EQ(list.frame.back(), b.lastFrame);
        EXPECT_EQ(list.num.size(), b.checkpoints);
        // Scene 3 has no starting value and opens with an "h", so the checks on "n" do not apply
        // to it.
        if (b.start >= 0) {
            EXPECT_EQ(list.data[0].letter, "n");
            EXPECT_EQ(*list.data[0].value, b.start) << "the scene opens on the result before it";
            EXPECT_EQ(list.frame[1], b.scene == 4 ? 100 : 50) << "then the clear";
        }
        // Every press inside the interval in which its term is red, the five-bead's first; the
        // answer shown once the abacus holds it.
        const int answer = std::stoi(b.rows[5]);
        for (std::size_t i = 0; i < list.data.size(); ++i) {
            if (list.data[i].letter != "z") continue;
            const int interval = intervalOf(board->frame, list.frame[i]);
            ASSERT_GE(interval, 0);
            // The assertion above keeps -1 from being used as an index here. The range then
            // rejects presses made while no row or the answer is marked.
            const int red = board->type[interval];
            EXPECT_TRUE(red >= 0 && red <= 4) << "press at " << list.frame[i];
            EXPECT_EQ(intervalOf(board->frame, list.frame[i + 1]), interval) << "its + while the same term is red";
        }
        // A "z" holds the amount of a press and a "+" the total after it, so the two lists show
        // the moves and their results separately.
        std::vector<long long> presses, totals;
        for (const auto& cue : list.data) {
            if (cue.letter == "z") presses.push_back(*cue.value);
            if (cue.letter == "+") totals.push_back(*cue.value);
        }
        // The size is unsigned, so subtracting 2 from a shorter list would wrap round to a huge
        // index.
        ASSERT_GE(presses.size(), 2u);
        EXPECT_EQ(presses[presses.size() - 2], -5) << "the five-bead first";
        // The last two presses together make the term. For -2 they are -5 and 5 - 2 = 3, which
        // take the 5 on the abacus to 0 and then to 3, the answer.
        EXPECT_EQ(presses.back(), 5 + std::stoi(b.rows[4])) << "then the pair of the term";
        EXPECT_EQ(totals.back(), answer);
    }
    for (unsigned k : {1u, 2u, 9u}) {
        EXPECT_FALSE(SceneText::zupan[k]) << k;
        EXPECT_FALSE(SceneText::number[k]) << k;
    }
}

TEST(BasicThreeTables, EveryProblemTakesAwayThroughTheFiveBead) {
    lessontables::expectProblemBoards(8, 5);
    // These three add up over all five problems, while adds and here start again for each one.
    int fiveAdds = 0, directAdds = 0, takes = 0;
    for (std::size_t p = 0; p < 5; ++p) {
        SCOPED_TRACE("problem " + std::to_string(p + 1));
        const auto& problem = *SceneText::wenti[p];
        int value = std::stoi((*problem.text)[0]);
        int adds = 0, here = 0;
        for (int i = 1; i < 5; ++i) {
            const int k = std::stoi((*problem.text)[i]);
            ASSERT_TRUE(k != 0 && std::abs(k) <= 4);
            if (k < 0) {
                ++takes;
                EXPECT_GE(value, 5) << "the five-bead is down";
                // The next two checks make direct removal impossible. For 6 - 3 the five-bead is
                // down and one ones-bead is up, fewer than the 3 to be taken, so the five-bead has
                // to go.
                EXPECT_LT(value - 5, -k) << "fewer ones-beads than the term";
            } else {
                ++adds;
                // The five-bead is needed when a sum below 5 passes 4: 3 + 4 = 7 counts, while 1 +
                // 2 = 3 and 6 + 2 = 8 do not, the latter because the bead is already down.
                const bool viaFive = value < 5 && value + k > 4;
                fiveAdds += viaFive;
                here += viaFive;
                directAdds += !viaFive;
            }
            value += k;
            EXPECT_TRUE(value >= 1 && value <= 9);
        }
        EXPECT_EQ(adds, 2);
        EXPECT_GE(here, 1) << "an addition with the five-bead";
        EXPECT_EQ((*problem.text)[5], std::to_string(value));
    }
    // Each problem has four terms after its first number, two of them additions. Five problems
    // thus give 10 takes and 10 additions, and the additions split into 6 through the five-bead
    // and 4 direct.
    EXPECT_EQ(takes, 10);
    EXPECT_EQ(fiveAdds, 6);
    EXPECT_EQ(directAdds, 4);

    const auto& list = *SceneText::zupan[8];
    // The 41 presses agree with the counts above if a move through the five-bead takes two: 5
    // first numbers + 4 direct additions + 2 * 6 + 2 * 10 = 41.
    EXPECT_EQ(lessontables::letters(list), (Letters{{"i", 5}, {"z", 41}, {"+", 41}, {"h", 5}}));
    EXPECT_EQ(list.frame.front(), 35);
    EXPECT_EQ(list.frame.back(), 6870);
    EXPECT_EQ(list.num.size(), 48u) << "the first command, an \"i\", counted twice";
    // The skip 3425>3530 lies in problem 3 while its third field is red, before that field's
    // presses, and holds no cue or command.
    const auto& p3 = SceneText::wenti[2]->frame;
    // Interval 0 comes before the first field is red, so interval 3 is the third field. Both ends
    // of the skip lie in it, and the board looks the same before and after the jump.
    EXPECT_EQ(intervalOf(p3, 3425), 3);
    EXPECT_EQ(intervalOf(p3, 3530), 3);
    // Both comparisons are strict, so a cue exactly on the landing frame 3530 would still be
    // allowed.
    for (int f : list.frame) EXPECT_FALSE(f > 3425 && f < 3530) << f;
    // The frames rise, so the first one found is the next cue after the landing. The list runs on
    // to 6870, so there is one to find.
    const auto firstAfter = std::find_if(list.frame.begin(), list.frame.end(), [](int f) { return f >= 3530; });
    EXPECT_EQ(intervalOf(p3, *firstAfter), 3) << "the third field's presses come after the landing";
}

}  // namespace
