#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/render/TextLayout.h"

namespace pairs {

// A problem: [a, b] or, on level 6, [a, b, kind]. a is the digit worked with, b its pair (to 5)
// or complement (to 10) and the answer; kind is the voice's kind, 7 taking away, 6 adding.
using Row = std::vector<int>;

// The drill's fixed level data: six levels, their help texts, the three tables and the rule
// texts of the board (za: pairs to five, bosu: complements to ten).
class LevelsData {
public:
    static constexpr int LEVELS = 6;
    // By level; element 0 is never shown.
    static const std::vector<std::string> help;
    // The rule texts by level and index: "a" the digit, "a를" the digit with its particle, "?"
    // the answer, "? 을" the answer with its particle.
    static const std::vector<std::vector<std::string>> laverText;
    // The digits 1 to 9 with their object particle; element 0 is never used.
    static const std::vector<std::string> numStr;

    // The level's rows once each, shuffled; a new list at every call. Levels outside 1..6 give
    // none.
    static std::vector<Row> data(int level);

    // One character (or a few) of the board text drawn in its own size and colour.
    struct Mark {
        int begin = 0, end = 0;
        double size = 0;
        // None: the character keeps the field's colour.
        std::optional<std::uint32_t> color;
    };
    // The board text of one row, filled in, with its marks in the order they are drawn.
    struct Board {
        std::string text;
        std::vector<Mark> marks;
    };
    static const std::string& ruleText(int level, const Row& row, bool tenFirst);
    static Board board(int level, const Row& row, bool tenFirst, bool answerShown);

    static constexpr std::uint32_t DIGIT_COLOR = 0xFFFF00;
    static constexpr std::uint32_t STEP_COLOR = 0x00FF00;
    static constexpr std::uint32_t ANSWER_COLOR = 0xFF4400;
    static constexpr double BLANK_LINE_SIZE = 10;

private:
    static const std::vector<Row> za, bosu, bosu2;
};

}  // namespace pairs
