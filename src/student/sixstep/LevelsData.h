#pragma once
#include <array>
#include <string>
#include <vector>

namespace sixstep {

// The six-step dictation's fixed problems: one table per basic step of abacus technique, kept
// in levels.txt, and the help text of each step. Prepared once per module start by setMent.
class LevelsData {
public:
    // A row: the terms as texts in reading order (a subtracted term with "-"), then the sum.
    using Row = std::vector<std::string>;
    using Table = std::vector<Row>;

    static inline Table level1, level2, level3, level4, level5, level6;
    // The help texts in force, by level 1..6; entry 0 is empty.
    static inline std::array<std::string, 7> help{};
    static const std::array<std::string, 7> help1;  // complement first
    static const std::array<std::string, 7> help2;  // ten first
    static const std::string dui;                   // the pairs of five
    static const std::string bu;                    // the complements of ten

    // Chooses the wording (true: ten first) and prepares every table: each row gets its sum,
    // every element as its decimal text. Run once per module start.
    static void setMent(bool tenFirst);
    // Lets go of what setMent made, which would keep the stopped module's code open.
    static void release();

    // The level's prepared rows in a new random order (the table keeps its own). A level
    // outside 1..6 is clamped and logged.
    static Table data(int level);

    // The table of a level, clamped to 1..6.
    static Table& table(int level);
};

}  // namespace sixstep
