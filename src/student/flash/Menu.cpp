/*
 * Lets the pupil pick a drill from button groups, shows the choice once more, then turns it into a
 * problem set. Menu sends its choice as JSON to the check view, whose setData fills the shared
 * Data. MenuCheck::nextPage draws the problems from Data, so it relies on setData having run.
 */
#include "src/student/flash/Menu.h"

#include <cstdlib>

#include "platform/display/TextField.h"
#include "src/problem/Data.h"
#include "src/student/Main.h"
#include "src/student/MyData.h"
#include "src/student/calccommon/Draw.h"

namespace flash {

using practice::Data;
using practice::MyData;

// Each problem gets 0.2 minutes, that is 12 seconds. The number has to stay in front, since
// MenuCheck::setData parses it back out of this text.
std::string timeText(double count) { return MyData::numberText(count * 0.2) + "분"; }

namespace {

// Labels and codes pair by position, so "2~3위" is 23 and "0.9초" is 0.9; a label added in the
// middle needs its code at the same place.
const std::vector<calc::GroupSpec> kGroups = {
    {"laver", {"1위", "1~2위", "2위", "2~3위", "3위", "3~4위", "4위", "4~5위", "5위", "5~6위", "6위", "6~7위", "7위"},
     {11, 12, 22, 23, 33, 34, 44, 45, 55, 56, 66, 67, 77}, 1},
    {"type", {"덧셈", "가감산", "혼합산"}, {1, 2, 3}, 2},
    {"line", {"3행", "4행", "5행", "7행", "10행"}, {3, 4, 5, 7, 10}, 5},
    {"stop_play", {"OFF", "ON"}, {0, 1}, 0},
    {"speed", {"1초", "1.2초", "1.5초", "2초", "2.5초", "0.9초", "0.8초", "0.7초", "0.6초", "0.5초"},
     {1, 1.2, 1.5, 2, 2.5, 0.9, 0.8, 0.7, 0.6, 0.5}, 1},
    {"all", {"10문항", "20문항"}, {10, 20}, 2},
};

}  // namespace

Menu::Menu() = default;

void Menu::init() {
    std::weak_ptr<int> alive = alive_;
    groups.build(*this, kGroups, [this, alive](practice::Button& b) {
        // The token tells whether the menu still exists; the other groups have no effect on the
        // time.
        if (!alive.lock() || b.type != "all") return;
        if (auto t = getChild<tq::TextField>("timeText")) t->setText(timeText(b.code));
    });
    // These labels must match the ones in kGroups letter for letter.
    for (const auto& [key, label] : {std::pair<std::string, std::string>{"speed", "2초"}, {"type", "혼합산"},
                                     {"line", "5행"}, {"all", "10문항"}})
        groups.select(key, label);
    // Fits the ten problems selected just above.
    if (auto t = getChild<tq::TextField>("timeText")) t->setText(timeText(10));
    practice::pageButton(getChild<practice::ButtonStyle_1>("next"), "  시작하기 》", [this] { nextPage(); }, alive, "next");
}

void Menu::nextPage() { practice::Main::child(practice::Main::CHECK, groups.choice()); }

MenuCheck::MenuCheck() = default;

void MenuCheck::init() {
    std::weak_ptr<int> alive = alive_;
    practice::pageButton(getChild<practice::ButtonStyle_1>("prev"), "《 다시선택  ", [this] { prevPage(); }, alive, "prev");
    practice::pageButton(getChild<practice::ButtonStyle_1>("next"), "  시작하기 》", [this] { nextPage(); }, alive, "next");
    calc::makeDisplayButtons(*this, {"laver", "type", "line", "stop_play", "speed", "all"});
}

void MenuCheck::setData(const nlohmann::json& choice) {
    calc::showChoice(*this, choice);
    // Data::all and Data::line are read from here on, so showChoice has to come first.
    const std::string time = timeText(Data::all);
    if (auto t = getChild<tq::TextField>("timeText")) t->setText(time);
    Data::laver = calc::digitCounts(static_cast<int>(calc::choiceValue(choice, "laver")), static_cast<int>(Data::line));
    // atof stops at the first character that is not part of the number: "2분" gives 2, stored as
    // 120 seconds.
    Data::time = static_cast<unsigned>(std::atof(time.c_str()) * 60);
    std::string title;
    for (const char* key : {"laver", "type", "line", "all", "speed", "stop_play"}) title += calc::choiceLabel(choice, key) + " ";
    Data::title = title + " 제한시간 " + time;
}

void MenuCheck::nextPage() {
    // A Data::all of 1 stands for ten problems; other values are the count itself.
    const int count = Data::all == 1 ? 10 : static_cast<int>(Data::all);
    practice::Main::child(practice::Main::GAME, calc::drawProblems(static_cast<int>(Data::type), Data::laver, count));
}

void MenuCheck::prevPage() { practice::Main::child(practice::Main::MENU, nullptr); }

}  // namespace flash
