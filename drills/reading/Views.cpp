/*
 * Fills one levelmenu::Levels record from LevelsData and sets up both the menu and the check view
 * with it.
 */
#include <algorithm>

#include "drills/reading/Views.h"

namespace reading {

namespace {

// Minutes by level; the clamp below keeps the index in 1 to 5, so level 3 gives "3분".
constexpr int MINUTES[] = {0, 2, 2, 3, 4, 4};

levelmenu::Levels levels() {
    levelmenu::Levels l;
    l.count = LevelsData::LEVELS;
    l.help = [](int level) { return LevelsData::help(level); };
    l.timeLabel = [](int level) { return std::to_string(MINUTES[std::clamp(level, 1, LevelsData::LEVELS)]) + "분"; };
    l.pass = [](int level) { return nlohmann::json(LevelsData::data(level)); };
    return l;
}

}  // namespace

Menu::Menu() { setUp(levels()); }

MenuCheck::MenuCheck() { setUp(levels()); }

}  // namespace reading
