/*
 * Turns the level a pupil picks into the problems of one game. The menu shows help for its level
 * buttons and passes a map of [label, value] pairs to the check view. That view writes the values
 * to the shared Data and MyData, shows the labels and fills a pool through the drill's pass
 * function. A start takes one game's problems off the front of the pool. In both views setUp must
 * run first, because it fetches the parts and stores the Levels functions the other methods call.
 */
#include "drills/levelmenu/LevelMenu.h"

#include <algorithm>

#include "shell/CDebug.h"
#include "src/global/R.h"
#include "src/problem/Data.h"
#include "src/student/Main.h"
#include "src/student/MyData.h"

namespace levelmenu {

namespace {

bool digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

// Reads just the first two characters: "15" gives 15, "00" is raised to 1 and "99" is cut to 20. A
// label with a single leading digit, such as "7", falls back to 10.
int countOf(const std::string& label) {
    if (label.size() < 2 || !digit(label[0]) || !digit(label[1])) return 10;
    return std::clamp((label[0] - '0') * 10 + (label[1] - '0'), 1, MAX_COUNT);
}

void LevelMenu::setUp(Levels levels) {
    levels_ = std::move(levels);
    for (int i = 0; i < levels_.count; ++i)
        if (auto b = getChild<practice::ButtonStyle_1>("laver" + std::to_string(i))) levelButtons.push_back(b);
    next = getChild<practice::ButtonStyle_1>("next");
    cont_txt = getChild<tq::TextField>("cont_txt");
    time0 = getChild<tq::TextField>("time0");
    all0 = getChild<tq::TextField>("all0");
    if (levelButtons.empty()) return;
    group = std::make_shared<practice::Group>(levelButtons.front());
    for (int i = static_cast<int>(levelButtons.size()) - 1; i >= 0; --i) {
        auto& b = levelButtons[static_cast<std::size_t>(i)];
        // The button's code is the level, counted from 1, while the list index and the part name
        // count from 0. selected() and showHelp() rely on that code.
        b->setData(std::to_string(i + 1) + "단계", [this](practice::Button& button) { chang(button); }, i + 1, group, "laver");
        b->overChang = [this](practice::Button& button) { chang(button); };
        b->setStyle(1);
    }
    levelButtons.front()->setCheck(true);
    // The start button goes through chang as well, which tells it from the level buttons by its
    // type "next".
    practice::pageButton(next, "  시작하기 》", [this](practice::Button& b) { chang(b); }, "next");
    showHelp(1);
}

// The level of the checked button, or 1 while there is no group or nothing in it is checked.
int LevelMenu::selected() const {
    auto t = group ? group->target() : nullptr;
    return t ? static_cast<int>(t->code) : 1;
}

// The help text follows the level passed in, but the time label follows the checked level, so
// pointing at another level changes the help alone.
void LevelMenu::showHelp(int level) {
    if (cont_txt && levels_.help) cont_txt->setText(levels_.help(level));
    if (time0 && levels_.timeLabel) time0->setText(levels_.timeLabel(selected()));
}

void LevelMenu::chang(practice::Button& b) {
    if (b.type == "next") {
        nextPage();
        return;
    }
    if (b.typeCode == 4) {
        std::weak_ptr<int> alive = alive_;
        // Puts the checked level's help back after 200 ms. The weak pointer is tested first
        // because the view may be destroyed before the delay runs out.
        R::timeout([this, alive] {
            if (alive.lock()) showHelp(selected());
        }, 200);
        if (time0 && levels_.timeLabel) time0->setText(levels_.timeLabel(selected()));
        return;
    }
    R::timeClose();
    showHelp(static_cast<int>(b.code));
}

void LevelMenu::setData(const nlohmann::json& parameters) {
    // Only the level is taken from the launch, as a whole number in range.
    if (!parameters.is_object() || !parameters.contains("laver") || !parameters["laver"].is_string()) return;
    const std::string text = parameters["laver"].get<std::string>();
    const long long level = practice::Main::wholeNumber(text);
    if (text.empty() || level < 1 || level > static_cast<long long>(levelButtons.size())) return;
    // The button is checked before nextPage runs, since nextPage takes the level from the group's
    // target and not from an argument.
    levelButtons[static_cast<std::size_t>(level - 1)]->setCheck(true);
    showHelp(static_cast<int>(level));
    nextPage();
}

void LevelMenu::nextPage() {
    auto chosen = group ? group->target() : nullptr;
    if (!chosen) return;
    const std::string timeText = time0 ? time0->text() : std::string();
    const std::string allText = all0 ? all0->text() : std::string();
    // Minutes come from the first character alone, so "2분" gives 120 seconds. A label that does
    // not start with a digit gives 0.
    const int seconds = !timeText.empty() && digit(timeText[0]) ? (timeText[0] - '0') * 60 : 0;
    nlohmann::json choices = {{"laver", {chosen->text(), static_cast<int>(chosen->code)}},
                              {"time", {timeText, seconds}},
                              {"all", {allText, countOf(allText)}}};
    practice::Main::child(practice::Main::CHECK, choices);
}

void LevelCheck::setUp(Levels levels) {
    levels_ = std::move(levels);
    laver0 = getChild<practice::ButtonStyle_1>("laver0");
    prev = getChild<practice::ButtonStyle_1>("prev");
    next = getChild<practice::ButtonStyle_1>("next");
    cont_txt = getChild<tq::TextField>("cont_txt");
    time0 = getChild<tq::TextField>("time0");
    all0 = getChild<tq::TextField>("all0");
    if (laver0) {
        laver0->setData("1단계", nullptr, 1, nullptr, "laver");
        laver0->setStyle(1);
        laver0->setCheck(true);
    }
    practice::pageButton(prev, "《 다시선택  ", [this](practice::Button&) { prevPage(); }, "prev");
    practice::pageButton(next, "  시작하기 》", [this](practice::Button&) { nextPage(); }, "next");
}

// Anything but an object returns at once and leaves the earlier choice and the remaining pool as
// they were.
void LevelCheck::setData(const nlohmann::json& choices) {
    if (!choices.is_object()) return;
    CDebug::out("MenuCheck.setData.0  data: " + choices.dump());
    auto label = [&](const char* key) {
        return choices.contains(key) && choices[key].is_array() && !choices[key].empty() && choices[key][0].is_string()
                   ? choices[key][0].get<std::string>() : std::string();
    };
    for (const auto& [key, choice] : choices.items()) {
        // The second element is the value that gets stored, so an entry with fewer than two
        // elements is skipped.
        if (!choice.is_array() || choice.size() < 2) continue;
        if (key == "laver" && laver0) laver0->setText(label("laver"));
        practice::Data::set(key, choice[1]);
        practice::MyData::set(key, choice[1]);
    }
    CDebug::out("MenuCheck.setData.1");
    // The pool is emptied because its leftovers may belong to another level.
    wentis = nlohmann::json::array();
    const auto value = [&](const char* key, int fallback) {
        return choices.contains(key) && choices[key].is_array() && choices[key].size() > 1 && choices[key][1].is_number_integer()
                   ? choices[key][1].get<int>() : fallback;
    };
    // The value is checked again here, so a missing or non-integer level becomes 1 and a too high
    // one becomes the last level. The drill must give a count of at least 1 for this range to be
    // valid.
    level_ = std::clamp(value("laver", 1), 1, levels_.count);
    const int count = std::clamp(value("all", 10), 1, MAX_COUNT);
    practice::Data::all = practice::MyData::all = static_cast<unsigned>(count);
    practice::Data::line = practice::MyData::line = 1;
    practice::MyData::speed = 0;
    practice::Data::laver = {level_};
    CDebug::out("MenuCheck.setData.2");
    if (time0) time0->setText(label("time"));
    if (all0) all0->setText(label("all"));
    practice::Data::title = label("laver") + " " + label("all") + " 제한시간 " + label("time");
    CDebug::out("MenuCheck.setData.3  title: " + practice::Data::title);
    if (cont_txt && levels_.help) cont_txt->setText(levels_.help(level_));
    CDebug::out("MenuCheck.setData.4");
}

// Adds whole passes until the pool covers one game. With 4 rows per pass and 10 problems wanted,
// three passes give 12; 10 are drawn and 2 stay for the next game.
nlohmann::json LevelCheck::wenti() {
    const std::size_t n = practice::Data::all >= 1 ? practice::Data::all : 10;
    while (wentis.size() < n && levels_.pass) {
        const auto pass = levels_.pass(level_);
        // An empty pass would never fill the pool, so the loop ends here and the game gets what
        // there is.
        if (!pass.is_array() || pass.empty()) break;
        for (const auto& p : pass) wentis.push_back(p);
    }
    nlohmann::json drawn = nlohmann::json::array();
    const std::size_t take = std::min(n, wentis.size());
    for (std::size_t i = 0; i < take; ++i) drawn.push_back(wentis[i]);
    wentis.erase(wentis.begin(), wentis.begin() + static_cast<std::ptrdiff_t>(take));
    return drawn;
}

void LevelCheck::nextPage() { practice::Main::child(practice::Main::GAME, wenti()); }

void LevelCheck::prevPage() { practice::Main::child(practice::Main::MENU, nullptr); }

}  // namespace levelmenu
