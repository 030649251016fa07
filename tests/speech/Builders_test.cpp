// The dictation voice's sequence builders, over recordings whose every slot is told apart by
// its cue point (FakeCues.h).
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "src/problem/speech/robot/Robot.h"
#include "src/problem/speech/voice/Reading.h"
#include "tests/speech/Describe.h"
#include "tests/speech/FakeCues.h"

namespace speech {
namespace {

using testing::describe;
using testing::words;
using testing::zupans;
using voice::Reading;

// One reader serves a whole test and carries the last sign, the abacus and the settings from call
// to call, so the rows of a problem have to be read in order from row 0.
class DictationBuilders : public ::testing::Test {
protected:
    Reading reader{{}, testing::fakeDictationRecordings()};
};

// The arguments are problem index, value, speed level, row index and row count. Row 0 brings the
// opening, the last row the ending from z:= on. A digit sends its zupan text before its word, as
// z:300 before bai[3]. The zero in the tens of 305 has no word; it sends z:00 ahead of the gap T2.
TEST_F(DictationBuilders, WorkedProblemReadsCueByCue) {
    auto r0 = reader.getSound(0, 305, 3, 0, 3);
    auto r1 = reader.getSound(0, -47, 3, 1, 3);
    auto r2 = reader.getSound(0, 1200, 3, 2, 3);
    EXPECT_EQ(describe(reader, 3, r0), "t0 G.no[0] z:+ T1 G.addRe[0] t1 T0 text T3 z:300 bai[3] z:00 T2 z:5 da[5]");
    EXPECT_EQ(describe(reader, 3, r1), "text T2 G.addRe[8] T3 z:-40 si[4] T2 z:-7 da[7]");
    EXPECT_EQ(describe(reader, 3, r2),
              "text T2 G.addRe[3] T3 z:1000 qian[1] T2 z:200 bai[2] z:00 z:= t2 T0");
}

// Higher slots of a list hold the digit for another position. In da, 40 is da[10 + 4] inside a
// row, but at the end of the last row 7 is da[20 + 7] and 40 is da[30 + 4]. In wan, 300000 is
// wan[13], 3000000 is wan[23] and 30000000 is wan[33], while 350000 splits into si[3] wan[5]. A
// lone 1, as in 15000, takes wan[0]; after si[1] it is wan[1].
TEST_F(DictationBuilders, PlaceWordsFollowTheWordRule) {
    struct Case {
        long long value;
        bool lastRow;
        const char* words;
    } cases[] = {
        {40, false, "da[14]"},          {47, false, "si[4] da[7]"},     {305, false, "bai[3] da[5]"},
        {1200, false, "qian[1] bai[2]"}, {15000, false, "wan[0] qian[5]"}, {25000, false, "wan[2] qian[5]"},
        {305000, false, "wan[13] qian[5]"}, {350000, false, "si[3] wan[5]"}, {3400000, false, "bai[3] wan[14]"},
        {3004000, false, "wan[23] qian[4]"}, {10000, false, "wan[0]"},     {11000, false, "wan[0] qian[1]"},
        {110000, false, "si[1] wan[1]"},   {300, false, "bai[3]"},         {7, true, "da[27]"},
        {40, true, "da[34]"},             {-305, true, "bai[3] da[25]"},  {30000000, false, "wan[33]"},
    };
    for (const auto& c : cases) {
        // Reading row 0 again sets the sign before the case to positive, so just the negative case
        // gets a sign word.
        reader.getSound(0, 1, 3, 0, 3);
        auto seq = reader.getSound(0, c.value, 3, c.lastRow ? 2 : 1, 3);
        std::string w = words(reader, 3, seq);
        // Drop the sign word.
        if (w.rfind("G.addRe", 0) == 0) w = w.substr(w.find(' ') + 1);
        EXPECT_EQ(w, c.words) << c.value;
    }
}

// A zero digit sends as many zeros as its place has digits, without a sign: -3005 gives 000 for
// the hundreds and 00 for the tens. A zero in the units sends nothing, so 1200 ends in 00 and the
// closing =.
TEST_F(DictationBuilders, ZupanTextsPressPlacesAndPointAtZeroRods) {
    auto all = zupans(reader.getSound(0, 305, 3, 0, 3)) + " " + zupans(reader.getSound(0, -47, 3, 1, 3)) + " " +
               zupans(reader.getSound(0, 1200, 3, 2, 3));
    EXPECT_EQ(all, "+ 300 00 5 -40 -7 1000 200 00 =");
    reader.getSound(0, 5, 3, 0, 3);
    EXPECT_EQ(zupans(reader.getSound(0, -3005, 3, 1, 3)), "-3000 000 00 -5");
}

// The subtract word lies five slots after the add word of the same speed: 6 and 1 at level 6, 8
// and 3 at level 3. A change of sign takes gap T2, the word and lead-in T3 before the first digit.
TEST_F(DictationBuilders, SignWordsAndPausesFollowTheSignState) {
    // Row 0 negative: the opening, then the subtract word before the first digit.
    EXPECT_EQ(describe(reader, 6, reader.getSound(2, -4, 6, 0, 3)),
              "t0 G.no[2] z:+ T1 G.addRe[0] t1 T0 text T2 G.addRe[6] T3 z:-4 da[4]");
    // Negative after negative: no sign word, the word gap before the digit.
    EXPECT_EQ(describe(reader, 6, reader.getSound(2, -2, 6, 1, 3)), "text T2 z:-2 da[2]");
    // Back to adding: the add word of the speed group (level 6 is group 1).
    EXPECT_EQ(describe(reader, 6, reader.getSound(2, 9, 6, 2, 3)), "text T2 G.addRe[1] T3 z:9 da[29] z:= t2 T0");

    // Two positive rows: no sign word on the second, its first digit after the word gap.
    reader.getSound(0, 12, 4, 0, 2);
    EXPECT_EQ(describe(reader, 4, reader.getSound(0, 21, 4, 1, 2)), "text T2 z:20 si[2] T2 z:1 da[21] z:= t2 T0");
}

// A row of 0 still sends its text event, and its ending when it is the last, though no word is
// spoken. With a row count of 1, the same row has both opening and ending.
TEST_F(DictationBuilders, ZeroRowsAndSingleRowProblems) {
    reader.getSound(0, 3, 3, 0, 3);
    EXPECT_EQ(describe(reader, 3, reader.getSound(0, 0, 3, 1, 3)), "text");
    EXPECT_EQ(describe(reader, 3, reader.getSound(0, 0, 3, 2, 3)), "text z:= t2 T0");
    EXPECT_EQ(describe(reader, 5, reader.getSound(19, 60, 5, 0, 1)),
              "t0 G.no[19] z:+ T1 G.addRe[0] t1 T0 text T3 z:60 da[36] z:= t2 T0");
}

// The closing word of units, round tens and round hundreds comes from the guide's da list, as
// digit, 10 + digit and 20 + digit: 300 is G.da[23]. G2 separates the digits and also precedes a
// lone one. The sign of -40 is not spoken.
TEST_F(DictationBuilders, AnswersUseTheGuideWordsAndEndings) {
    struct Case {
        long long answer;
        const char* body;
    } cases[] = {
        {1458, "qian[1] G2 bai[4] G2 si[5] G2 G.da[8]"},
        {300, "G.da[23]"},
        {3, "G2 G.da[3]"},
        {50000, "wan[5]"},
        {10000, "wan[0]"},
        {120000, "si[1] G2 wan[2]"},
        {3000000, "wan[23]"},
        {-40, "G.da[14]"},
        {1001, "qian[1] G2 G.da[1]"},
    };
    for (const auto& c : cases) {
        // Problem index 4 is announced as G.no[20 + 4]; the lower slots open a problem. The level
        // passed here serves describe alone.
        EXPECT_EQ(describe(reader, 5, reader.getSoundDaan(4, c.answer)),
                  std::string("t0 text G.no[24] t1 G0 ") + c.body + " t2 G0")
            << c.answer;
    }
}

// getSoundWenti sends the value as one zupan text, -305 whole, where getSound splits it into
// places. Leaving out the last argument announces the problem from the no2 list; false gives the
// longer opening with z:+ and G.addRe[0].
TEST_F(DictationBuilders, ProblemNumbersAndWholeValues) {
    EXPECT_EQ(describe(reader, 5, reader.getSoundNumber(7)), "G.no[7] G1");
    EXPECT_EQ(describe(reader, 5, reader.getSoundWenti(2, -305)), "G.no2[2] z:-305 G1 z:= G0");
    EXPECT_EQ(describe(reader, 5, reader.getSoundWenti(2, 42, false)), "G.no[2] z:+ G1 G.addRe[0] G1 z:42 z:= G0");
}

TEST_F(DictationBuilders, MissingSlotsAreZeroLengthCues) {
    // No problem number 45, no combined millions word in the slow reader.
    auto seq = reader.getSoundNumber(45);
    // The fake no list has slots 0 to 39. For 45 the shared zero cue fills the place, and G1 still
    // follows it.
    EXPECT_EQ(describe(reader, 5, seq), "zero G1");
    EXPECT_EQ(seq[0]->length, 0);
    // An unknown speed level reads with an empty table: no words, nothing out of range.
    EXPECT_EQ(words(reader, 12, reader.getSound(0, 47, 12, 1, 3)), "");
    // A guided row far outside the single digits finds no wording, and no overflow either.
    for (int value : {std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), 1000}) {
        reader.getSoundHelp(0, 5, 6, 0, 3);
        EXPECT_FALSE(reader.getSoundHelp(0, value, 6, 1, 3).empty()) << value;
    }
}

// The slow reader has no combined words for the millions and ten-millions places; it says
// the hundreds or thousands word and then the ten-thousands word alone, with the abacus cue
// of that digit before them.
TEST_F(DictationBuilders, SlowReaderSaysMillionsWithTheTenThousandsWordAlone) {
    // The slow reader's fake wan list ends at slot 19, so wan[23] and wan[33] do not exist at
    // levels 1, 2, 6 and 7, while levels 3 and 4 have 40 slots. In 3040000 the 4 already brings
    // wan[4], so no wan[0] is added.
    struct Case {
        int level;
        long long value;
        const char* words;
    } cases[] = {
        {1, 3000000, "bai[3] wan[0]"},     {2, 3004000, "bai[3] wan[0] qian[4]"}, {6, 70000000, "qian[7] wan[0]"},
        {7, 3040000, "bai[3] wan[4]"},     {1, 30000000, "qian[3] wan[0]"},       {3, 3000000, "wan[23]"},
        {4, 70000000, "wan[37]"},
    };
    for (const auto& c : cases) {
        reader.getSound(0, 1, c.level, 0, 3);
        auto seq = reader.getSound(0, c.value, c.level, 1, 3);
        EXPECT_EQ(words(reader, c.level, seq), c.words) << c.level << " " << c.value;
    }
    reader.getSound(0, 1, 1, 0, 3);
    EXPECT_EQ(describe(reader, 1, reader.getSound(0, 3000000, 1, 1, 3)),
              "text T2 z:3000000 bai[3] wan[0] z:000000 z:00000 z:0000 z:000 z:00");
}

TEST_F(DictationBuilders, PauseCuesAreSharedAndTablesAreTheirOwn) {
    auto before = reader.getSound(0, 305, 3, 0, 3);
    reader.setTime(3, 3, 777);
    EXPECT_EQ(reader.getTime(3, 3), 777);
    // Index 8 is the lead-in T3: t0, G.no, z:+, T1, G.addRe, t1, T0 and text fill 0 to 7.
    EXPECT_EQ(before[8]->length, 777) << "a sequence built earlier holds the same pause cue";
    EXPECT_EQ(reader.getTime(4, 3), 200) << "level 4 shares the fast reader's layout, not its pauses";

    const Level& one = reader.sound.table(1);
    const Level& two = reader.sound.table(2);
    // Levels 1 and 2 use the same places in the recording but hold separate cue objects, hence
    // different pointers with equal starts.
    EXPECT_NE(one.words(2)[3], two.words(2)[3]);
    EXPECT_EQ(one.words(2)[3]->start(), two.words(2)[3]->start());
    reader.setTime(1, 2, 5);
    EXPECT_EQ(reader.getTime(2, 2), 1400);
}

TEST_F(DictationBuilders, SpeedLevelPausesFollowTheTables) {
    struct Row {
        int level;
        double closing, number, gap, leadIn;
    } rows[] = {
        {1, 1000, 600, 2200, 500}, {2, 1000, 600, 1400, 400}, {3, 1000, 600, 800, 300},
        {4, 1000, 600, 300, 200},  {5, 1000, 600, 30, 50},    {6, 1000, 600, 2200, 1200},
        {7, 1000, 600, 2800, 1200}, {8, 1000, 0, 500, 100},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(reader.getTime(r.level, 0), r.closing) << r.level;
        EXPECT_EQ(reader.getTime(r.level, 1), r.number) << r.level;
        EXPECT_EQ(reader.getTime(r.level, 2), r.gap) << r.level;
        EXPECT_EQ(reader.getTime(r.level, 3), r.leadIn) << r.level;
    }
    const auto& g = reader.sound.guide->time;
    EXPECT_EQ(g[0]->length, 1000);
    EXPECT_EQ(g[1]->length, 600);
    EXPECT_EQ(g[2]->length, 100);
    EXPECT_EQ(g[3]->length, 50);
    // Level 5's T3 and the guide's G3 both start at 50 ms, so equal lengths could not show whether
    // they share a cue; changing one does.
    reader.setTime(5, 3, 9);
    EXPECT_EQ(g[3]->length, 50) << "the guide's pauses are its own";
}

// ---- guided bead-move reading

TEST_F(DictationBuilders, GuidedRowsOfTheWorkedProblem) {
    // The reader keeps the running total: 3 is one move, 3 + 3 goes +5 then -2, and 6 - 2 goes -5
    // then +3. The value is spoken first, and after G0 come the moves with their phrases. The last
    // row adds z:= and ends in Z[4].
    auto r0 = reader.getSoundHelp(0, 3, 6, 0, 3);
    auto r1 = reader.getSoundHelp(0, 3, 6, 1, 3);
    auto r2 = reader.getSoundHelp(0, -2, 6, 2, 3);
    EXPECT_EQ(describe(reader, 6, r0), "t0 G.no[0] z:+ T1 G.addRe[0] t1 T0 text T3 da[3] G0 Z[13] z:3 Z[2] G0");
    EXPECT_EQ(describe(reader, 6, r1), "text T2 da[3] G0 Z[15] z:5 Z[3] Z[27] z:-2 Z[6] G0");
    EXPECT_EQ(describe(reader, 6, r2), "text T2 G.addRe[6] T3 da[2] G0 Z[15] z:-5 Z[7] Z[26] z:3 z:= Z[4] G0");
}

// Two rows: the last one is read as a row, not as the problem's opening again.
TEST_F(DictationBuilders, GuidedLastOfTwoRowsDoesNotOpenTheProblemAgain) {
    reader.getSoundHelp(3, 2, 7, 0, 2);
    EXPECT_EQ(describe(reader, 7, reader.getSoundHelp(3, 2, 7, 1, 2)), "text T2 da[2] G0 Z[12] z:2 z:= Z[4] G0");
}

// Moves sent with no phrase between them count as one step by their sum. Z[3] joins on after an
// adding step and Z[7] after a taking one; the final step ends in Z[2] or Z[6] likewise. So 6 + 7
// sends -5 and 2, together -3, then Z[7], and after 10 comes Z[2]. With tenFirst the ten leads: 8
// + 6 is +10, then -5 and +1.
TEST_F(DictationBuilders, GuidedPhrasesByPlanShape) {
    struct Case {
        std::vector<int> before;  // rows read first
        int value;
        bool tenFirst;
        const char* help;  // after the row reading and its closing pause
    } cases[] = {
        {{}, 7, false, "Z[17] Z[0] z:7 Z[2]"},
        {{6}, 7, false, "Z[9] Z[35] z:-5 z:2 Z[7] Z[20] z:10 Z[2]"},
        {{4}, 6, false, "Z[34] z:-4 Z[7] Z[20] z:10 Z[2]"},
        {{4}, 6, true, "Z[20] z:10 Z[3] Z[34] z:-4 Z[6]"},
        {{9, 1}, -1, false, "Z[20] z:-10 Z[7] Z[29] z:9 Z[2]"},
        {{7}, -6, false, "Z[21] z:-1 z:-5 Z[6]"},
        {{8}, 6, true, "Z[20] z:10 Z[3] Z[9] Z[34] z:-5 z:1 Z[6]"},
        {{9, 4}, -6, false, "Z[20] z:-10 Z[7] Z[10] Z[34] z:5 z:-1 Z[2]"},
        {{4}, 1, false, "Z[15] z:5 Z[3] Z[25] z:-4 Z[6]"},
    };
    for (const auto& c : cases) {
        reader.setMent(c.tenFirst);
        // Two rows more than those read first keep the tested row from being the last, which would
        // add z:= and Z[4]. After {9, 1} it has index 2 of 4 rows.
        const int rows = static_cast<int>(c.before.size()) + 2;
        for (int i = 0; i < static_cast<int>(c.before.size()); ++i) reader.getSoundHelp(0, c.before[static_cast<std::size_t>(i)], 6, i, rows);
        auto seq = reader.getSoundHelp(0, c.value, 6, static_cast<int>(c.before.size()), rows);
        auto text = describe(reader, 6, seq);
        auto at = text.find(" G0 ");
        ASSERT_NE(at, std::string::npos) << text;
        std::string help = text.substr(at + 4);
        help = help.substr(0, help.size() - 3);  // the closing pause
        EXPECT_EQ(help, c.help) << "value " << c.value << " after " << c.before.size() << " rows";
    }
}

// Every abacus cue of a guided row is one planned move, in the planner's order.
TEST_F(DictationBuilders, GuidedMoveCuesMatchThePlanner) {
    // The planner gets the same rows as the reader, so both stand at the same total when the
    // tested value comes. Rows of at most 9 lead there: 30 is reached by 9, 9, 9 and 3.
    for (bool tenFirst : {false, true}) {
        for (int start = 0; start <= 30; ++start) {
            for (int value = -9; value <= 9; ++value) {
                if (value == 0 || start + value < 0) continue;
                Robot planner;
                planner.setMent(tenFirst);
                reader.setMent(tenFirst);
                const int rows = 3;
                std::vector<int> lead;
                if (start > 0) {
                    // Reach the start with rows of at most 9.
                    for (int left = start; left > 0; left -= std::min(left, 9)) lead.push_back(std::min(left, 9));
                }
                // This is the index of the last row, and total + 1 the row count. The tested row,
                // at index lead.size(), has two more after it, so no z:= mixes with the moves.
                const int total = static_cast<int>(lead.size()) + rows - 1;
                std::vector<std::string> expected;
                for (int i = 0; i < static_cast<int>(lead.size()); ++i) {
                    reader.getSoundHelp(0, lead[static_cast<std::size_t>(i)], 6, i, total + 1);
                    planner.getData(lead[static_cast<std::size_t>(i)]);
                }
                if (lead.empty()) planner.newVar();
                auto plan = planner.getData(value);
                ASSERT_TRUE(plan);
                if (plan->size() > 3) continue;
                std::string want;
                for (const auto& m : *plan) {
                    // Spells a move as the zupan texts do: f gives the sign, n the digit and d the
                    // zeros, so f set with n = 1 and d = 1 is -10.
                    std::string t = (m.f ? "-" : "") + std::to_string(m.n) + std::string(static_cast<std::size_t>(m.d), '0');
                    want += (want.empty() ? "" : " ") + t;
                }
                auto seq = reader.getSoundHelp(0, value, 6, static_cast<int>(lead.size()), total + 1);
                std::string got = zupans(seq);
                if (lead.empty()) got = got.substr(2);  // the opening "+"
                EXPECT_EQ(got, want) << start << " + " << value << (tenFirst ? " ten-first" : "");
            }
        }
    }
}

// ---- complement phrases

TEST_F(DictationBuilders, ComplementQuestionsAndAnswersByKind) {
    // A row holds a number and its complement: for {6, 4} the question speaks 6 and the answer 4.
    // Their su slots are 20 + n for a move and 10 + n in the clause on a pair making ten, so 6 is
    // su[26] and then su[16]; a pair making five uses za[n] there. In kinds 4 and 6, tenFirst
    // moves the ten, su[30], from the answer into the question.
    struct Case {
        int kind;
        std::vector<int> row;
        bool tenFirst;
        const char* question;  // getSoundLaver(kind, row, false, false) after its first three cues
        const char* answer;    // getSoundLaverDaan(kind, row, false, false)
    } cases[] = {
        {1, {3, 2}, false, "za[3] T1 bu[9] t2", "t0 T2 t1 su[2] t2"},
        {1, {3, 7}, false, "su[13] T1 bu[11] t2", "t0 T2 t1 su[7] t2"},
        {2, {3, 2}, false, "su[23] T1 bu[5] T2 su[25] T1 bu[6] T2 za[3] T1 bu[8] t2", "t0 T2 t1 su[22] T1 bu[4] t2"},
        {3, {4, 1}, false, "su[24] T1 bu[2] T2 su[25] T1 bu[3] T2 za[4] T1 bu[8] t2", "t0 T2 t1 su[21] T1 bu[7] t2"},
        {4, {6, 4}, false, "su[26] T1 bu[5] T2 su[16] T1 bu[10] t2", "t0 T2 t1 su[24] T1 bu[3] T2 su[30] T1 bu[7] t2"},
        {4, {6, 4}, true, "su[26] T1 bu[5] T2 su[30] T1 bu[6] T2 su[16] T1 bu[10] t2", "t0 T2 t1 su[24] T1 bu[4] t2"},
        {5, {6, 4}, false, "su[26] T1 bu[2] T2 su[30] T1 bu[3] T2 su[16] T1 bu[10] t2", "t0 T2 t1 su[24] T1 bu[7] t2"},
        {6, {6, 4}, false, "su[26] T1 bu[5] T2 bu[0] T1 su[16] T1 bu[10] t2", "t0 T2 t1 su[24] T1 bu[3] T2 su[30] T1 bu[7] t2"},
        {6, {6, 4}, true, "su[26] T1 bu[5] T2 su[30] T1 bu[6] T2 bu[0] T1 su[16] T1 bu[10] t2", "t0 T2 t1 su[24] T1 bu[4] t2"},
        {7, {6, 4, 7}, false, "su[26] T1 bu[2] T2 su[30] T1 bu[3] T2 bu[1] T1 su[16] T1 bu[10] t2", "t0 T2 t1 su[24] T1 bu[7] t2"},
    };
    for (const auto& c : cases) {
        reader.setMent(c.tenFirst);
        auto q = reader.getSoundLaver(c.kind, c.row, false, false);
        // Checked first because begin() + 3 would run past the end of a shorter sequence.
        ASSERT_GE(q.size(), 3u);
        EXPECT_EQ(describe(reader, 8, Sequence(q.begin(), q.begin() + 3)), "t0 T0 t1");
        EXPECT_EQ(describe(reader, 8, Sequence(q.begin() + 3, q.end())), c.question) << "kind " << c.kind;
        EXPECT_EQ(describe(reader, 8, reader.getSoundLaverDaan(c.kind, c.row, false, false)), c.answer) << "kind " << c.kind;
    }
    EXPECT_EQ(reader.getTime(8, 1), 0) << "a clause's words follow each other";
}

TEST_F(DictationBuilders, ComplementQuestionWithItsAnswerForm) {
    // A true third argument appends the form of the answer between z:0 and z:1. There su[31] takes
    // the place of the number, and bu[4] is the word that follows su[22] in the answer of kind 2.
    // Kind 1 has no word after its number, so su[31] stands alone.
    auto q = reader.getSoundLaver(2, {3, 2}, true, true);
    EXPECT_EQ(describe(reader, 8, q),
              "t0 T0 t1 su[23] T1 bu[5] T2 su[25] T1 bu[6] T2 za[3] T1 bu[8] z:0 T2 su[31] T1 bu[4] t2 z:1 T2 T0");
    EXPECT_EQ(describe(reader, 8, reader.getSoundLaver(1, {4, 6}, true, false)),
              "t0 T0 t1 su[14] T1 bu[11] z:0 T2 su[31] t2 z:1 T2");
    EXPECT_EQ(describe(reader, 8, reader.getSoundLaverDaan2(3, {4, 1})), "t0 G.no[23] t1 G0 su[1] t2 G0");
}

// A typed answer outside the digits has no word: its slot is silent, and nothing overflows.
TEST_F(DictationBuilders, ComplementAnswerOutsideTheDigitsIsSilent) {
    constexpr int big = std::numeric_limits<int>::max();
    EXPECT_EQ(describe(reader, 8, reader.getSoundLaverDaan(1, {3, big}, false, false)), "t0 T2 t1 zero t2");
    // A pair that does not make five gets the wording for ten, bu[11], even when its number has no
    // slot.
    EXPECT_EQ(describe(reader, 8, reader.getSoundLaver(1, {big, big}, false, false)), "t0 T0 t1 zero T1 bu[11] t2");
}

}  // namespace
}  // namespace speech
