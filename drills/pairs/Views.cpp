/*
 * Describes the levels once for both the menu and the check view, so help texts, time label and
 * problem passes agree.
 */
#include <algorithm>

#include "drills/pairs/Views.h"

namespace pairs {

namespace {

levelmenu::Levels levels() {
    levelmenu::Levels l;
    l.count = LevelsData::LEVELS;
    // The clamp also keeps the index off the unused element 0.
    l.help = [](int level) { return LevelsData::help[static_cast<std::size_t>(std::clamp(level, 1, LevelsData::LEVELS))]; };
    l.timeLabel = [](int) { return std::string("2분"); };
    l.pass = [](int level) {
        nlohmann::json pass = nlohmann::json::array();
        for (const auto& row : LevelsData::data(level)) pass.push_back(row);
        return pass;
    };
    return l;
}

}  // namespace

Menu::Menu() { setUp(levels()); }

MenuCheck::MenuCheck() { setUp(levels()); }

}  // namespace pairs
