#pragma once
#include <vector>

#include "src/problem/IssuesCore.h"

namespace calc {

// The digit count of each row of a problem from a level value of two digits: the first digit
// for even rows, the second for odd ones (12 with five rows gives 1, 2, 1, 2, 1). A value out
// of 11..99 is clamped.
std::vector<int> digitCounts(int level, int rows);

// The problem set of the flashed-numbers and dictation-calculation check views: subtractions
// per problem by the number of rows, and five-row sets of kinds 2 and 3 drawn one problem at a
// time with 1, 2, 1, 2 ... subtractions. Texts without commas.
problem::ProblemSet drawProblems(int kind, const std::vector<int>& counts, int count);

}  // namespace calc
