/*
 * Builds two-by-two arithmetic puzzles by trial and error and judges answers to them. data draws a
 * record through attempt until tf accepts it, or takes fallback after ATTEMPTS failures, and only
 * then computes the results. solves recomputes the same four operations from the entered texts, so
 * drawing and judging share kPairs and jishuanji. Every random choice goes through
 * LevelsData::random, directly or through sort, which shuffles rather than orders.
 */
#include "drills/puzzle/LevelsData.h"

#include <cmath>
#include <random>

namespace puzzle {

namespace {

double defaultRandom() {
    static std::mt19937 engine{std::random_device{}()};
    return std::uniform_real_distribution<double>(0.0, 1.0)(engine);
}

// The operand pairs of row 1, row 2, column 1 and column 2, as indexes of x0 to x3.
constexpr std::array<std::array<int, 2>, 4> kPairs = {{{0, 1}, {2, 3}, {0, 2}, {1, 3}}};

struct Limits {
    long long add, mul;
};

// Sums and products must stay below these bounds, so level 1 allows sums up to 9. A mul of 0 rules
// out multiplication, since no product of non-negative numbers is below 0.
Limits limits(unsigned level) {
    switch (level) {
        case 1: return {10, 0};
        case 2: return {100, 0};
        case 3: return {1000, 0};
        case 4: return {100, 100};
        default: return {1000, 1000};
    }
}

std::vector<int> joined(std::vector<int> a, const std::vector<int>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

}  // namespace

std::function<double()> LevelsData::random = defaultRandom;

const std::array<std::array<std::string, 2>, 7> LevelsData::help = {{
    {"왼쪽에 있는 여섯 개의 숫자 가운데에서 오른쪽 빈칸에 들어갈 숫자를 찾아보세요.\n"
     "가로로 계산해도, 세로로 계산해도 답이 맞아야 해요.",
     "왼쪽의 숫자를 끌어다가 알맞은 빈칸에 놓으세요.\n"
     "놓은 숫자를 다시 끌어서 다른 칸으로 옮길 수 있어요.\n"
     "놓은 숫자를 한 번 누르면 제자리로 돌아가요."},
    {"0에서 9까지 숫자의 덧셈과 뺄셈. ", "혼합셈으로 구성된 셈 퍼즐 학습입니다."},
    {"일의자리와 십의자리 수에 대한 덧셈과 뺄셈. ", "혼합셈으로 구성된 셈 퍼즐 학습입니다."},
    {"십의자리와 백의자리 수에 대한 덧셈과 뺄셈. ", "혼합셈으로 구성된 셈 퍼즐 학습입니다."},
    {"한자리 수의 곱셈과 ", "덧셈, 뺄셈이 혼합된 내용의 셈 퍼즐 학습입니다."},
    {"한자리수와 두자리수의 곱셈과 ", "덧셈, 뺄셈이 혼합된 내용의 셈 퍼즐 학습입니다."},
    {"한자리수와 두자리수의 곱셈 나눗셈과 ", "덧셈, 뺄셈이 혼합된 내용의 셈 퍼즐 학습입니다."},
}};

std::vector<int> LevelsData::nansu(int a, int b, int n) {
    std::vector<int> list;
    for (int i = std::max(a, 0); i <= b; ++i) {
        if (i % 10 == 0) continue;
        // Drops 24 because 24 % 2 is 0, but keeps 23. For 11 to 19 the divisor is 1, so all of
        // them go and 21 is the smallest two-digit candidate.
        if (i >= 10 && i % (i / 10) == 0) continue;
        const auto k = static_cast<std::size_t>(random() * static_cast<double>(list.size() + 2));
        if (k >= list.size()) list.push_back(i);
        else list.insert(list.begin() + static_cast<std::ptrdiff_t>(k), i);
    }
    if (list.size() > static_cast<std::size_t>(std::max(n, 0))) list.resize(static_cast<std::size_t>(std::max(n, 0)));
    return list;
}

// The min keeps the code below k even if random returns exactly 1.
int LevelsData::buho(int k) { return std::min(k - 1, static_cast<int>(random() * k)); }

bool LevelsData::jishuan(unsigned level, int op, long long a, long long b) {
    const Limits l = limits(level);
    switch (op) {
        case ADD: return a + b < l.add;
        case SUB: return a - b >= 0;
        case MUL: return a * b < l.mul;
        case DIV: return b != 0 && a % b == 0;
        default: return false;
    }
}

// Division truncates, so tf and solves test exactness themselves; a zero divisor gives 0 instead
// of undefined behaviour.
long long LevelsData::jishuanji(int op, long long a, long long b) {
    switch (op) {
        case ADD: return a + b;
        case SUB: return a - b;
        case MUL: return a * b;
        default: return b != 0 ? a / b : 0;
    }
}

bool LevelsData::tf(unsigned level, const Record& r) {
    if (r.numbers.size() < 6) return false;
    for (std::size_t i = 0; i < 4; ++i) {
        const auto [p, q] = kPairs[i];
        if (!jishuan(level, r.operations[i], r.numbers[static_cast<std::size_t>(p)], r.numbers[static_cast<std::size_t>(q)]))
            return false;
    }
    return true;
}

bool LevelsData::solves(const Record& record, const std::vector<std::string>& entry) {
    if (entry.size() < 4) return false;
    std::array<long long, 4> x{};
    for (std::size_t i = 0; i < 4; ++i) {
        const std::string& t = entry[i];
        // With at most nine digits and nothing else, stoll cannot throw, and a product of two such
        // numbers stays below 10^18, which long long holds.
        if (t.empty() || t.size() > 9 || t.find_first_not_of("0123456789") != std::string::npos) return false;
        x[i] = std::stoll(t);
    }
    for (std::size_t i = 0; i < 4; ++i) {
        const long long a = x[static_cast<std::size_t>(kPairs[i][0])], b = x[static_cast<std::size_t>(kPairs[i][1])];
        const int op = record.operations[i];
        // Checked before jishuanji, whose truncated quotient would let 7 / 2 pass for 3.
        if (op == DIV && (b == 0 || a % b != 0)) return false;
        if (jishuanji(op, a, b) != record.results[i]) return false;
    }
    return true;
}

Record LevelsData::attempt(unsigned level) {
    Record r;
    // Gives 2, 3 or 4, with 3 twice as likely as either other: 0.1 gives floor(2.7) = 2, 0.5 gives
    // floor(3.5) = 3.
    auto s = [] { return static_cast<int>(std::floor(random() * 2 + 2.5)); };
    if (level <= 3) {
        for (auto& op : r.operations) op = buho(2);
    } else {
        // Addition, subtraction and multiplication each appear at least once; the fourth is
        // division on level 6, otherwise one of the three again. The shuffle decides which row or
        // column gets which.
        std::vector<int> ops = {ADD, SUB, MUL, level == 6 ? DIV : buho(3)};
        sort(ops);
        std::copy(ops.begin(), ops.end(), r.operations.begin());
    }
    switch (level) {
        case 1: {
            auto a = nansu(static_cast<int>(std::floor(random() * 2 + 0.9 + ling)), 9);
            r.numbers = sort(a);
            break;
        }
        case 2: {
            auto a = nansu(s(), 9);
            auto b = nansu(11, 99, 20);
            // The two ranges do not overlap and nansu visits each number once, so the list has no
            // duplicates. It is shuffled again because its first four numbers become the solution.
            auto all = joined(sort(a), sort(b));
            r.numbers = sort(all);
            break;
        }
        case 3: {
            auto a = nansu(11, 99, 10);
            auto b = nansu(101, 999, 10);
            auto all = joined(sort(a), sort(b));
            r.numbers = sort(all);
            break;
        }
        case 4: {
            auto a = nansu(1, 9);
            r.numbers = sort(a);
            break;
        }
        case 5: {
            auto a = nansu(s(), 9);
            auto all = joined(sort(a), nansu(10, 99, 40));
            r.numbers = sort(all);
            break;
        }
        default: {
            auto a = nansu(2, 9);
            auto all = joined(sort(a), nansu(10, 99, 90));
            r.numbers = sort(all);
            break;
        }
    }
    return r;
}

// Level 1 reads 5 3 over 2 1: 5 + 3 = 8, 2 - 1 = 1, 5 - 2 = 3, 3 + 1 = 4. data does not pass these
// records through tf, so an edit here must keep the level's limits itself.
Record LevelsData::fallback(unsigned level) {
    switch (level) {
        case 1: return {{5, 3, 2, 1, 4, 7, 6, 8}, {ADD, SUB, SUB, ADD}, {8, 1, 3, 4}};
        case 2: return {{23, 41, 7, 35, 52, 9, 3, 61}, {ADD, ADD, SUB, ADD}, {64, 42, 16, 76}};
        case 3: return {{125, 37, 43, 21, 256, 74, 318, 59}, {SUB, ADD, ADD, SUB}, {88, 64, 168, 16}};
        case 4: return {{7, 3, 2, 5, 4, 8, 1, 9, 6}, {MUL, ADD, SUB, MUL}, {21, 7, 5, 15}};
        case 5: return {{8, 23, 6, 41, 5, 37, 3, 29}, {MUL, ADD, SUB, ADD}, {184, 47, 2, 64}};
        default: return {{72, 8, 9, 4, 5, 34, 6, 27}, {DIV, ADD, SUB, MUL}, {9, 13, 63, 32}};
    }
}

std::vector<Record> LevelsData::data(unsigned level) {
    std::vector<Record> set;
    if (level < 1 || level > 6) return set;
    while (set.size() < SET) {
        Record r;
        bool found = false;
        for (int k = 0; k < ATTEMPTS && !found; ++k) {
            r = attempt(level);
            found = tf(level, r);
        }
        if (!found) r = fallback(level);
        // Runs for drawn and fixed records alike, so the results always follow from the numbers
        // and operations.
        for (std::size_t i = 0; i < 4; ++i) {
            const auto [p, q] = kPairs[i];
            r.results[i] = jishuanji(r.operations[i], r.numbers[static_cast<std::size_t>(p)], r.numbers[static_cast<std::size_t>(q)]);
        }
        set.push_back(r);
    }
    return set;
}

}  // namespace puzzle
