#pragma once
#include <array>
#include <string>
#include <vector>

namespace unjubup {

// The bead-moving demonstration's rows (levels.txt), help texts and simultaneous-motion flags,
// by level 1..7. Prepared once per module start by setMent.
class LevelsData7 {
public:
    // A row: its terms as texts, then their total.
    using Row = std::vector<std::string>;
    using Table = std::vector<Row>;

    static inline Table level1, level2, level3, level4, level5, level6, level7;
    // By level; index 0 holds nothing. The second method has no level 7.
    static inline std::array<std::string, 8> help{};
    static inline std::array<bool, 8> ani{};
    static const std::array<std::string, 8> help1;
    static const std::array<std::string, 8> help2;
    static const std::array<bool, 8> ani1;

    // The method (true: the second, ten first) chooses the help list; every row gets its total
    // and becomes texts.
    static void setMent(bool second);
    static bool ment() { return second_; }
    // Lets go of what setMent made, which would keep the stopped module's code open.
    static void release();

    // The level's rows, shuffled; under the second method level 6 draws level 4's rows. A level
    // outside 1..7 is clamped and logged.
    static Table data(int level);
    static Table& table(int level);

private:
    static inline bool second_ = false;
};

}  // namespace unjubup
