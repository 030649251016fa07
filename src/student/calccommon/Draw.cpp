/*
 * Works out row widths from a level and draws problem sets through Issues::newIssues, in one call
 * or problem by problem.
 */
#include "src/student/calccommon/Draw.h"

#include <algorithm>

#include "src/problem/IssuesFlash.h"

namespace calc {

std::vector<int> digitCounts(int level, int rows) {
    level = std::clamp(level, 11, 99);
    // A level such as 20 has a second digit of 0, which is raised to 1 so that no row is without
    // digits.
    const int first = std::max(1, level / 10);
    const int second = std::max(1, level % 10);
    std::vector<int> counts;
    for (int r = 0; r < std::clamp(rows, 0, 10); ++r) counts.push_back(r % 2 == 0 ? first : second);
    return counts;
}

problem::ProblemSet drawProblems(int kind, const std::vector<int>& counts, int count) {
    using problem::flash::Issues;
    const int rows = static_cast<int>(counts.size());
    int table = 0;
    switch (rows) {
    case 3: case 4: table = 11; break;
    case 5: table = 12; break;
    case 7: table = 33; break;
    case 10: table = 44; break;
    case 15: table = 55; break;
    default: break;
    }
    kind = std::clamp(kind, 1, 3);
    // Only the last digit of table is passed on: 5 rows give 2, 10 rows give 4, an unlisted count
    // gives 0.
    if (rows != 5 || kind == 1) return Issues::newIssues(kind, counts, count, table % 10, false, false);
    static const char digits[] = "12";
    problem::ProblemSet set;
    for (int i = 0; i < count; ++i) {
        // Kind 2 alternates s between 1 and 2. Kind 3 runs through k and s as 1/1, 2/1, 1/2, 2/2.
        const int k = kind == 2 ? 2 : i % 2 + 1;
        const int s = digits[kind == 2 ? i % 2 : (i / 2) % 2] - '0';
        auto one = Issues::newIssues(k, counts, 1, s, false, false);
        // An empty draw is skipped, so the set can be shorter than count.
        if (!one.empty()) set.push_back(one.front());
    }
    return set;
}

}  // namespace calc
