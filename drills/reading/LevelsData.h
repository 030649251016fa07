#pragma once
#include <string>
#include <vector>

namespace reading {

// The abacus-reading drill's level data: level n shows numbers of n digits (levels 1 to 5).
class LevelsData {
public:
    static constexpr int LEVELS = 5;
    // The numbers one call of data makes.
    static constexpr int MANY_DATA = 20;
    // The place name of the highest digit, by level; element 0 is never read.
    static const std::vector<std::string> laverText;

    // The level's help text: from level 4 on it asks for the comma.
    static std::string help(int n);
    // MANY_DATA numbers of n digits each, none beginning with 0, cut one after another from a
    // string of digit arrangements.
    static std::vector<long long> data(int n);
    // The digits from first (1 or 0) to 9 in a random arrangement; each goes in at a drawn
    // place, the end drawn twice as often as any other.
    static std::string nansu(int first);
};

}  // namespace reading
