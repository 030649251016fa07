#pragma once
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "drills/DrillKit.h"

namespace gugudan {

// A problem row: [a, b, a x b] (courses 1 to 4), [a x b, a, b] or [a x b + r, a, b, r] (course 5).
using Row = std::vector<int>;

// The times tables, the course help texts and the draws of a problem set.
class LevelsData {
public:
    // By course number; entry 0 empty.
    static const std::array<std::string, 6> help;
    // Per table 2 to 9, how many problems the all-tables choice takes for up to 10 and for more.
    static const std::array<int, 8> numsA;
    static const std::array<int, 8> numsB;
    static constexpr int ALL_TABLES = 10;

    // Uniform in [0, 1); tests replace it to replay a draw.
    static std::function<double()> random;

    // The rows of the table of a for the multipliers from to to, ascending.
    static std::vector<Row> data(int a, int from = 1, int to = 9);

    // In place: 4 x length moves, each taking out a random entry and putting it back at a place
    // drawn first below length - 1, so a moved entry never lands last.
    template <class T>
    static std::vector<T>& sort(std::vector<T>& list) {
        return drills::shuffle(list, 4, random);
    }

    // The problems of one start: table 2 to 9 or ALL_TABLES, course 1 to 5, count (the
    // settings' all; 1 or less means 20).
    static std::vector<Row> draw(int laver, int type, int count);
    // The help text on one line (its first line break a space).
    static std::string oneLine(int type);

private:
    static std::vector<Row> half(int a, int type);
};

}  // namespace gugudan
