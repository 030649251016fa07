// The times-table drill's problem draws, over many random draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "drills/gugudan/LevelsData.h"

using gugudan::LevelsData;
using gugudan::Row;

namespace {

constexpr int kDraws = 300;

// Twenty problems over eight tables split as 4 x 2 + 4 x 3 = 20. Grouping the multipliers by table
// checks that split and also catches a problem drawn twice.
TEST(GugudanDraw, AllTablesTakeFourTablesTwiceAndFourThriceWithoutTheOne) {
    for (int d = 0; d < kDraws; ++d) {
        const auto rows = LevelsData::draw(LevelsData::ALL_TABLES, 3, 20);
        ASSERT_EQ(rows.size(), 20u);
        std::map<int, std::set<int>> multipliers;
        for (const auto& r : rows) {
            ASSERT_EQ(r.size(), 3u);
            EXPECT_GE(r[1], 2);
            EXPECT_EQ(r[0] * r[1], r[2]);
            EXPECT_TRUE(multipliers[r[0]].insert(r[1]).second) << "table " << r[0] << " repeats " << r[1];
        }
        std::multiset<std::size_t> counts;
        for (const auto& [table, m] : multipliers) counts.insert(m.size());
        ASSERT_EQ(multipliers.size(), 8u);
        EXPECT_EQ(counts.count(2), 4u);
        EXPECT_EQ(counts.count(3), 4u);
    }
    // Up to ten problems: six tables once and two twice.
    const auto ten = LevelsData::draw(LevelsData::ALL_TABLES, 2, 3);
    EXPECT_EQ(ten.size(), 3u);
}

// Each half of twenty problems is nine rows holding the multipliers 1 to 9 once, plus a tenth row
// with an extra multiplier. The halves are checked separately, then the joint between them.
TEST(GugudanDraw, OneTableRunsThroughItsMultipliersTwiceAndNoNeighboursShareAProduct) {
    for (int course : {1, 3, 4, 5}) {
        for (int table = 2; table <= 9; ++table) {
            for (int d = 0; d < kDraws / 4; ++d) {
                const auto rows = LevelsData::draw(table, course, 20);
                ASSERT_EQ(rows.size(), 20u);
                // A course 5 row is dividend, divisor, quotient, so the multiplier sits at index
                // 2. In the other courses it sits at index 1, with the product at 2.
                const int bAt = course == 5 ? 2 : 1;
                const int productOf = course == 5 ? 0 : 2;
                for (int half = 0; half < 2; ++half) {
                    std::vector<int> nine;
                    for (int i = 0; i < 9; ++i) nine.push_back(rows[static_cast<std::size_t>(half * 10 + i)][bAt]);
                    // Problems 10 and 20: a multiplier from 2 to 8.
                    const int extra = rows[static_cast<std::size_t>(half * 10 + 9)][bAt];
                    EXPECT_GE(extra, 2);
                    EXPECT_LE(extra, 8);
                    // Course 4 may come in any order, so only the sorted comparison below applies
                    // to it.
                    if (course != 4) {
                        // The second half's first two may have changed places.
                        if (half == 1 && nine[0] == 2 && nine[1] == 1) std::swap(nine[0], nine[1]);
                        EXPECT_TRUE(std::is_sorted(nine.begin(), nine.end())) << course << "/" << table;
                    }
                    // Sorting has to follow the order check, which would otherwise pass for any
                    // draw.
                    std::sort(nine.begin(), nine.end());
                    EXPECT_EQ(nine, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
                }
                // Covers neighbours inside each half: rows 0 to 9, then 10 to 19. The pair 9 and
                // 10 is left to the check after the loop.
                for (std::size_t i = 1; i < 10; ++i) {
                    // Course 5's dividends carry remainders from problem 11; compare products.
                    auto product = [&](const Row& r) { return course == 5 ? r[1] * r[2] : r[productOf]; };
                    EXPECT_NE(product(rows[i]), product(rows[i - 1]));
                    EXPECT_NE(product(rows[i + 10]), product(rows[i + 9]));
                }
                EXPECT_NE(rows[10][bAt] * table, rows[9][bAt] * table);
            }
        }
    }
}

TEST(GugudanDraw, DivisionsCarryARemainderBelowTheDivisorFromProblemEleven) {
    for (int table = 2; table <= 9; ++table) {
        for (int d = 0; d < kDraws / 10; ++d) {
            const auto rows = LevelsData::draw(table, 5, 20);
            for (std::size_t i = 0; i < rows.size(); ++i) {
                const auto& r = rows[i];
                ASSERT_EQ(r.size(), i < 10 ? 3u : 4u);
                EXPECT_EQ(r[1], table);
                // The remainder is a fourth number: table 7, quotient 3 and rest 4 give the
                // dividend 7 x 3 + 4 = 25.
                const int rest = i < 10 ? 0 : r[3];
                EXPECT_EQ(r[0], r[1] * r[2] + rest);
                if (i >= 10) {
                    EXPECT_GE(rest, 1);
                    EXPECT_LT(rest, table);
                }
            }
        }
    }
}

TEST(GugudanDraw, AShuffleNeverPutsAMovedEntryLast) {
    // The place is drawn first, then the entry: here every move takes the last entry and puts it
    // first, so 4 x length moves rotate the list back to where it began.
    const auto saved = LevelsData::random;
    int call = 0;
    // Even calls give place 0, odd calls 0.999, which picks the last of four entries. Sixteen
    // moves are four full turns of the list.
    LevelsData::random = [&] { return (call++ % 2) ? 0.999 : 0.0; };
    std::vector<int> list = {1, 2, 3, 4};
    LevelsData::sort(list);
    // Put back before anything else draws, because the replacement refers to the local call
    // counter.
    LevelsData::random = saved;
    EXPECT_EQ(list, (std::vector<int>{1, 2, 3, 4}));
    std::vector<int> one = {7};
    LevelsData::sort(one);
    EXPECT_EQ(one, std::vector<int>{7});
}

}  // namespace
