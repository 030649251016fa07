// The puzzle's records at every level, checked by an evaluator of their own, and the draws
// behind them.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>

#include "drills/puzzle/LevelsData.h"

using puzzle::LevelsData;
using puzzle::Record;

namespace {

// The limits of sums and products by level, and the evaluator's own arithmetic.
struct Rule {
    long long add, mul;
};
const std::map<unsigned, Rule> kRules = {{1, {10, 0}}, {2, {100, 0}}, {3, {1000, 0}}, {4, {100, 100}}, {5, {1000, 1000}}, {6, {1000, 1000}}};

// Whether a op b is allowed at the level, and its value.
bool evaluate(unsigned level, int op, long long a, long long b, long long& out) {
    const Rule r = kRules.at(level);
    switch (op) {
        case 0: out = a + b; return out < r.add;
        case 1: out = a - b; return out >= 0;
        case 2: out = a * b; return r.mul > 0 && out < r.mul;
        case 3: if (b == 0 || a % b) return false; out = a / b; return true;
        default: return false;
    }
}

void expectValid(unsigned level, const Record& r) {
    ASSERT_GE(r.numbers.size(), 8u);
    std::set<int> distinct(r.numbers.begin(), r.numbers.end());
    EXPECT_EQ(distinct.size(), r.numbers.size());
    for (int n : r.numbers) {
        EXPECT_GT(n, 0);
        EXPECT_NE(n % 10, 0) << n;
        EXPECT_FALSE(n >= 10 && n <= 19) << n;
    }
    const int pairs[4][2] = {{0, 1}, {2, 3}, {0, 2}, {1, 3}};
    for (int i = 0; i < 4; ++i) {
        long long v = 0;
        EXPECT_TRUE(evaluate(level, r.operations[static_cast<std::size_t>(i)], r.numbers[static_cast<std::size_t>(pairs[i][0])],
                             r.numbers[static_cast<std::size_t>(pairs[i][1])], v))
            << "level " << level << " operation " << i;
        EXPECT_EQ(v, r.results[static_cast<std::size_t>(i)]);
    }
    std::multiset<int> ops(r.operations.begin(), r.operations.end());
    if (level <= 3) {
        EXPECT_EQ(ops.count(2) + ops.count(3), 0u);
    } else {
        for (int op : {0, 1, 2}) EXPECT_GE(ops.count(op), 1u) << level;
        EXPECT_EQ(ops.count(3), level == 6 ? 1u : 0u);
    }
}

TEST(PuzzleLevels, EveryLevelDrawsTenValidRecordsAndOtherLevelsNone) {
    for (unsigned level = 1; level <= 6; ++level) {
        SCOPED_TRACE(level);
        for (int set = 0; set < 10; ++set) {
            const auto records = LevelsData::data(level);
            ASSERT_EQ(records.size(), 10u);
            for (const auto& r : records) expectValid(level, r);
        }
        // The record that stands in when the draw gives up.
        Record fixed = LevelsData::fallback(level);
        expectValid(level, fixed);
        EXPECT_TRUE(LevelsData::tf(level, fixed));
    }
    EXPECT_TRUE(LevelsData::data(0).empty());
    EXPECT_TRUE(LevelsData::data(7).empty());
}

TEST(PuzzleLevels, CandidatesSkipNumbersEndingInZeroAndMultiplesOfTheirLeadingDigits) {
    const auto two = LevelsData::nansu(10, 99, 1000);
    EXPECT_EQ(two.size(), 58u);
    std::set<int> twoSet(two.begin(), two.end());
    for (int n : {21, 23, 25, 27, 29, 31, 32, 34, 35, 37, 38, 41, 98}) EXPECT_TRUE(twoSet.count(n)) << n;
    for (int n : {10, 11, 19, 20, 22, 24, 33, 36, 99}) EXPECT_FALSE(twoSet.count(n)) << n;
    EXPECT_EQ(LevelsData::nansu(100, 999, 1000).size(), 810u);
    EXPECT_EQ(LevelsData::nansu(0, 9, 1000).size(), 9u);
    EXPECT_EQ(LevelsData::nansu(11, 99, 20).size(), 20u);
    EXPECT_EQ(LevelsData::nansu(1, 9).size(), 9u);
}

TEST(PuzzleLevels, DrawsFollowTheirChancesOverSeededRandomNumbers) {
    std::mt19937 engine(7);
    const auto saved = LevelsData::random;
    LevelsData::random = [&] { return std::uniform_real_distribution<double>(0, 1)(engine); };
    constexpr int kTimes = 30000;
    std::array<int, 3> codes{};
    for (int i = 0; i < kTimes; ++i) ++codes[static_cast<std::size_t>(LevelsData::buho(3))];
    for (int c : codes) EXPECT_NEAR(c / double(kTimes), 1.0 / 3, 0.02);
    // The last candidate goes to one of the two earlier places a quarter of the time each and
    // to the end half of the time.
    std::array<int, 3> place{};
    for (int i = 0; i < kTimes; ++i) {
        const auto list = LevelsData::nansu(1, 3);
        ++place[static_cast<std::size_t>(std::find(list.begin(), list.end(), 3) - list.begin())];
    }
    EXPECT_NEAR(place[0] / double(kTimes), 0.25, 0.02);
    EXPECT_NEAR(place[1] / double(kTimes), 0.25, 0.02);
    EXPECT_NEAR(place[2] / double(kTimes), 0.5, 0.02);
    LevelsData::random = saved;
}

TEST(PuzzleLevels, AShuffleMakesOneMovePerEntry) {
    // Every move puts the last entry first: one move per entry turns the list once round.
    const auto saved = LevelsData::random;
    int call = 0;
    LevelsData::random = [&] { return (call++ % 2) ? 0.999 : 0.0; };
    std::vector<int> list = {1, 2, 3, 4, 5};
    LevelsData::sort(list);
    EXPECT_EQ(call, 10);
    EXPECT_EQ(list, (std::vector<int>{1, 2, 3, 4, 5}));
    LevelsData::random = saved;
}

TEST(PuzzleLevels, AnArrangementSolvesWhenItsFourResultsComeOutExactly) {
    const Record r = LevelsData::fallback(6);  // 72 ÷ 8 = 9, 9 + 4 = 13, 72 − 9 = 63, 8 × 4 = 32
    struct Case {
        std::vector<std::string> entry;
        bool solves;
    };
    const std::vector<Case> cases = {
        {{"72", "8", "9", "4"}, true},
        {{"72", "8", "9", ""}, false},   // an empty blank never solves
        {{"72", "8", "9", "04"}, true},  // digits read as the number
        {{"8", "72", "9", "4"}, false},
    };
    for (const auto& c : cases) EXPECT_EQ(LevelsData::solves(r, c.entry), c.solves) << c.entry[0] << c.entry[3];
    // A division by an empty (0) blank fails rather than dividing by zero.
    Record zero{{6, 1, 3, 2}, {3, 0, 0, 0}, {0, 3, 9, 3}};
    EXPECT_FALSE(LevelsData::solves(zero, {"6", "0", "3", "0"}));
    EXPECT_FALSE(LevelsData::solves(zero, {"6", "", "3", ""}));
    // Any arrangement that gives the results solves, decoys included.
    Record sums{{1, 2, 3, 4, 5, 6}, {0, 0, 0, 0}, {5, 5, 5, 5}};
    EXPECT_TRUE(LevelsData::solves(sums, {"1", "4", "4", "1"}));
}

}  // namespace
