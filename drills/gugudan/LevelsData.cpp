/*
 * Builds the problem rows for the drill. draw starts from the ordered rows of data, mixes them
 * with sort, cuts the pool to the wanted count and, for course 5, rewrites products as divisions.
 * Every random choice goes through LevelsData::random, so replacing that one function makes a
 * whole draw repeatable.
 */
#include "drills/gugudan/LevelsData.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace gugudan {

namespace {

double defaultRandom() {
    static std::mt19937 engine{std::random_device{}()};
    return std::uniform_real_distribution<double>(0.0, 1.0)(engine);
}

// The clamp keeps the result an index even when a replaced random returns 1.0: for n = 3 that
// gives 3, cut to 2. For n of 0 or less the result is 0.
int below(int n) { return std::clamp(static_cast<int>(std::floor(LevelsData::random() * n)), 0, std::max(0, n - 1)); }

}  // namespace

std::function<double()> LevelsData::random = defaultRandom;

const std::array<std::string, 6> LevelsData::help = {
    "", "곱셈 등식", "구구단 듣고 외우기", "구구단 연습하기", "구구단 심화학습", "나눗셈 학습\n(몫과 나머지)"};
const std::array<int, 8> LevelsData::numsA = {1, 1, 1, 1, 1, 1, 2, 2};
const std::array<int, 8> LevelsData::numsB = {2, 2, 2, 2, 3, 3, 3, 3};

std::vector<Row> LevelsData::data(int a, int from, int to) {
    std::vector<Row> rows;
    for (int k = from; k <= to; ++k) rows.push_back({a, k, a * k});
    return rows;
}

std::string LevelsData::oneLine(int type) {
    std::string text = help[static_cast<std::size_t>(std::clamp(type, 0, 5))];
    if (auto at = text.find('\n'); at != std::string::npos) text[at] = ' ';
    return text;
}

// Nine rows of the table (shuffled in course 4) and one extra row whose product differs from
// the ninth's, so that the two halves never meet on one product.
std::vector<Row> LevelsData::half(int a, int type) {
    auto rows = data(a);
    if (type == 4) sort(rows);
    auto extra = data(a, 2, 8);
    sort(extra);
    // Multipliers 2 to 8 give distinct products, so at most one extra row can match the ninth and
    // extra[1] is then free to use.
    rows.push_back(extra[0][2] == rows[8][2] ? extra[1] : extra[0]);
    return rows;
}

std::vector<Row> LevelsData::draw(int laver, int type, int count) {
    const int n = count > 1 ? count : 20;
    std::vector<Row> pool;
    if (laver == ALL_TABLES) {
        // The counts add up to 10 in numsA and 20 in numsB; mixing them varies which tables give
        // the larger share.
        std::vector<int> counts(n > 10 ? numsB.begin() : numsA.begin(), n > 10 ? numsB.end() : numsA.end());
        sort(counts);
        for (int t = 2; t <= 9; ++t) {
            auto rows = data(t, 2, 9);
            sort(rows);
            const int take = std::min<int>(counts[static_cast<std::size_t>(t - 2)], static_cast<int>(rows.size()));
            pool.insert(pool.end(), rows.begin(), rows.begin() + take);
        }
        sort(pool);
    } else {
        const int a = std::clamp(laver, 2, 9);
        for (int h = 0; h < 2; ++h) {
            auto rows = half(a, type);
            pool.insert(pool.end(), rows.begin(), rows.end());
        }
        // Index 9 is the first half's extra row and 10 opens the second half. If both are 3 x 4,
        // row 11 moves up; it has another multiplier, so its product differs.
        if (n > 10 && pool[9][2] == pool[10][2]) std::swap(pool[10], pool[11]);
    }
    pool.resize(std::min<std::size_t>(pool.size(), static_cast<std::size_t>(n)));
    if (type == 5) {
        for (std::size_t i = 0; i < pool.size(); ++i) {
            const int a = pool[i][0], b = pool[i][1];
            if (i < 10) {
                pool[i] = {a * b, a, b};
            } else {
                // 1 to a - 1
                const int r = 1 + below(a - 1);
                // A remainder below the divisor keeps b the quotient: {3, 5, 15} with r = 2
                // becomes {17, 3, 5, 2}.
                pool[i] = {a * b + r, a, b, r};
            }
        }
    }
    return pool;
}

}  // namespace gugudan
