#pragma once
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "drills/DrillKit.h"

namespace puzzle {

// A puzzle: its numbers (x0 to x3 the solution, then the two decoys, then unused ones), the
// operations of row 1, row 2, column 1 and column 2, and their four results.
struct Record {
    std::vector<int> numbers;
    std::array<int, 4> operations{};
    std::array<long long, 4> results{};
};

// The puzzle's levels: help texts and the draw of a set of ten valid puzzles.
class LevelsData {
public:
    static constexpr int ADD = 0, SUB = 1, MUL = 2, DIV = 3;
    static constexpr int SET = 10;
    // Attempts for one record before the level's fixed record stands in.
    static constexpr int ATTEMPTS = 100000;

    // Entry 0: the menu's and the check view's long texts; 1 to 6: the levels' two lines.
    static const std::array<std::array<std::string, 2>, 7> help;
    static inline unsigned ling = 0;

    // Uniform in [0, 1); tests replace it to replay a draw.
    static std::function<double()> random;

    // Ten new records of the level (1 to 6); none for another level.
    static std::vector<Record> data(unsigned level);
    // The level's fixed valid record.
    static Record fallback(unsigned level);

    // The candidates from a to b (last digit not 0, not a multiple of the number before the
    // last digit), each put at a random place, the end twice as likely; the first n of them.
    static std::vector<int> nansu(int a, int b, int n = 10);
    // An operation code below k.
    static int buho(int k);
    // One move per entry: a place drawn first below length - 1, then an entry moved there.
    template <class T>
    static std::vector<T>& sort(std::vector<T>& list) {
        return drills::shuffle(list, 1, random);
    }

    // Whether a op b keeps the level's limits (a whole, non-negative result).
    static bool jishuan(unsigned level, int op, long long a, long long b);
    static long long jishuanji(int op, long long a, long long b);
    // Whether entry (four number texts, for x0 to x3) gives the record's four results: any
    // arrangement that does solves it. An empty blank never does, nor a division that is not
    // exact.
    static bool solves(const Record& record, const std::vector<std::string>& entry);
    // Whether all four operations of the record keep the level's limits.
    static bool tf(unsigned level, const Record& r);

private:
    static Record attempt(unsigned level);
};

}  // namespace puzzle
