/*
 * Collects the dictation settings in a menu, shows them for checking and draws the problems. The
 * choice travels as JSON from Menu to MenuCheck::setData, which fills the shared Data;
 * MenuCheck::nextPage then draws from Data, so every start from the same choice makes a new draw.
 */
#include "src/student/hosan/Menu.h"

#include "platform/display/TextField.h"
#include "src/problem/Data.h"
#include "src/student/Main.h"
#include "src/student/calccommon/Draw.h"

namespace hosan {

using practice::Data;

namespace {

// Labels and codes pair by position: "3~4위" is 34, "3단계" is 3. Keep both lists equally long and in
// the same order.
const std::vector<calc::GroupSpec> kGroups = {
    {"laver", {"1위", "1~2위", "2위", "2~3위", "3위", "3~4위", "4위", "4~5위", "5위", "5~6위", "6위", "6~7위", "7위"},
     {11, 12, 22, 23, 33, 34, 44, 45, 55, 56, 66, 67, 77}, 1},
    {"type", {"덧셈", "가감산", "혼합산"}, {1, 2, 3}, 2},
    {"line", {"3행", "4행", "5행", "7행", "10행"}, {3, 4, 5, 7, 10}, 5},
    {"speed", {"1단계", "2단계", "3단계", "4단계", "5단계"}, {1, 2, 3, 4, 5}, 1},
    {"all", {"10문항"}, {10}, 5},
    {"time", {"1문제"}, {0}, 5},
};

}  // namespace

void Menu::init(bool abacus) {
    if (auto t = getChild<tq::TextField>("mentText")) t->setText(std::string("호산 (") + (abacus ? "주판셈)" : "암산)"));
    groups.build(*this, kGroups, [](practice::Button&) {});
    // The labels must be spelled as in kGroups.
    for (const auto& [key, label] : {std::pair<std::string, std::string>{"type", "혼합산"}, {"line", "5행"}, {"speed", "3단계"}})
        groups.select(key, label);
    std::weak_ptr<int> alive = alive_;
    practice::pageButton(getChild<practice::ButtonStyle_1>("next"), "  시작하기 》", [this] { nextPage(); }, alive, "next");
}

void Menu::nextPage() { practice::Main::child(practice::Main::CHECK, groups.choice()); }

void MenuCheck::init() {
    std::weak_ptr<int> alive = alive_;
    practice::pageButton(getChild<practice::ButtonStyle_1>("prev"), "《 다시선택  ", [this] { prevPage(); }, alive, "prev");
    practice::pageButton(getChild<practice::ButtonStyle_1>("next"), "  시작하기 》", [this] { nextPage(); }, alive, "next");
    calc::makeDisplayButtons(*this, {"laver", "type", "line", "speed", "all", "time"});
}

void MenuCheck::setData(const nlohmann::json& choice) {
    calc::showChoice(*this, choice);
    // The code's two digits are the smallest and largest digit count, so 23 leaves the combined
    // motions off and 33 turns them on.
    const int level = static_cast<int>(calc::choiceValue(choice, "laver"));
    // From three digits on, two bead moves of one hand motion show as one push.
    Data::ment = level >= 33;
    // Reads Data::line, so it stays after showChoice.
    Data::laver = calc::digitCounts(level, static_cast<int>(Data::line));
    std::string title;
    // The "time" group is shown on the view but left out of the title.
    for (const char* key : {"laver", "type", "line", "speed", "all"}) title += calc::choiceLabel(choice, key) + " ";
    Data::title = title;
}

void MenuCheck::nextPage() {
    // A Data::all of 1 stands for ten problems.
    const int count = Data::all == 1 ? 10 : static_cast<int>(Data::all);
    practice::Main::child(practice::Main::GAME, calc::drawProblems(static_cast<int>(Data::type), Data::laver, count));
}

void MenuCheck::prevPage() { practice::Main::child(practice::Main::MENU, nullptr); }

}  // namespace hosan
