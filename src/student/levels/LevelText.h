#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace levels {

// The fixed problem rows of a drill, as a teacher keeps them in a text file: a line naming a
// level ("3단계") starts that level, each following line is one row of signed whole terms
// separated by blanks, and "#" starts a comment. Levels are numbered from 1 without gaps.
struct LevelText {
    using Row = std::vector<int>;
    // levels[k] holds the rows of level k + 1, in file order.
    std::vector<std::vector<Row>> levels;
    // One line per fault found ("line 12: ..."); empty when the text is well formed.
    std::vector<std::string> errors;

    static LevelText parse(std::string_view text);
};

}  // namespace levels
