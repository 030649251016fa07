/*
 * Turns the choices made in the menu into a set of drawn puzzles. Menu sends a map of [text,
 * value] entries to the check view, where MenuCheck::setData shows the texts and stores the values
 * in Data and MyData. MenuCheck::nextPage then reads the level back from Data::laver, draws the
 * records and passes them to the game, so setData has to run first for the chosen level to count.
 */
#include <algorithm>

#include "drills/puzzle/Views.h"
#include "src/global/R.h"
#include "src/problem/Data.h"
#include "src/student/MyData.h"

namespace puzzle {

using practice::Data;
using practice::MyData;

Menu::Menu() {
    if (auto t = getChild<tq::TextField>("help_txt")) t->setText(LevelsData::help[0][0]);
    for (int i = 0; i < 6; ++i) laver[static_cast<std::size_t>(i)] = getChild<practice::ButtonStyle_1>("laver" + std::to_string(i));
    group = std::make_shared<practice::Group>(laver[0]);
    // The handler holds this, while alive_ dies with the menu; a later call finds the weak pointer
    // empty and does nothing.
    std::weak_ptr<int> alive = alive_;
    auto handler = [this, alive](Button& b) {
        if (alive.lock()) buttonChange(b);
    };
    for (int i = 5; i >= 0; --i) {
        auto& b = laver[static_cast<std::size_t>(i)];
        if (!b) continue;
        // Child names count from 0 but codes from 1: laver0 carries code 1, which is also its
        // index in LevelsData::help.
        b->setData(std::to_string(i + 1) + "단계", handler, i + 1, group, "laver");
        b->setStyle(1);
        b->overChang = handler;
    }
    if (laver[0]) laver[0]->setCheck(true);
    next = getChild<practice::ButtonStyle_1>("next");
    practice::pageButton(next, "  시작하기 》", handler, "next");
    describe(1);
}

void Menu::describe(int level) {
    const auto& h = LevelsData::help[static_cast<std::size_t>(std::clamp(level, 1, 6))];
    if (auto t = getChild<tq::TextField>("cont_txt")) t->setText(h[0] + "\n" + h[1]);
}

void Menu::buttonChange(Button& button) {
    if (button.type == "next") {
        nextPage();
        return;
    }
    // Shows the group's level again after 200 ms. The callback tests the menu and its stage once
    // more, since either may be gone after the wait.
    if (button.typeCode == 4) {
        std::weak_ptr<int> alive = alive_;
        R::timeout([this, alive] {
            if (!alive.lock() || !stage()) return;
            if (auto t = group->target()) describe(static_cast<int>(t->code));
        }, 200);
        return;
    }
    // Comes before describe, because a pending callback would otherwise replace this text with the
    // group's level.
    R::timeClose();
    describe(static_cast<int>(button.code));
}

int Menu::leading(const std::string& text, std::size_t chars) {
    const std::string head = text.substr(0, std::min(chars, text.size()));
    // Every character of the head must be a digit: with chars at 2, "10x" gives 10 while "5x"
    // gives 0.
    if (head.empty() || head.find_first_not_of("0123456789") != std::string::npos) return 0;
    return std::stoi(head);
}

nlohmann::json Menu::choices() const {
    nlohmann::json c = nlohmann::json::object();
    if (auto t = group->target()) c["laver"] = {t->text(), static_cast<int>(t->code)};
    const std::string time = getChild<tq::TextField>("time0") ? getChild<tq::TextField>("time0")->text() : "";
    const std::string all = getChild<tq::TextField>("all0") ? getChild<tq::TextField>("all0")->text() : "";
    // Only the first character counts and is multiplied by 60, so a text starting with 3 stores
    // 180.
    c["time"] = {time, leading(time, 1) * 60};
    c["all"] = {all, leading(all, 2)};
    return c;
}

void Menu::nextPage() { practice::Main::child(practice::Main::CHECK, choices()); }

MenuCheck::MenuCheck() {
    prev = getChild<practice::ButtonStyle_1>("prev");
    next = getChild<practice::ButtonStyle_1>("next");
    drills::pageButton(prev, "《 다시선택  ", [this] { prevPage(); }, alive_, "prev");
    drills::pageButton(next, "  시작하기 》", [this] { nextPage(); }, alive_, "next");
    for (const char* name : {"laver0", "time0", "all0"}) {
        if (auto b = getChild<practice::ButtonStyle_1>(name)) {
            // These buttons have no handler because they only display a choice. Each name is a
            // choice key plus 0, the form setData looks up.
            b->setData("-", nullptr, 0, nullptr, name);
            b->setStyle(1);
            b->setCheck(true);
        }
    }
}

void MenuCheck::setData(const nlohmann::json& choices) {
    // Null or any other non-object leaves the earlier choices in place.
    if (!choices.is_object()) return;
    std::string level;
    for (const auto& [key, value] : choices.items()) {
        if (!value.is_array() || value.size() < 2) continue;
        const std::string shown = value[0].is_string() ? value[0].get<std::string>() : "";
        if (auto b = getChild<practice::ButtonStyle_1>(key + "0")) b->setText(shown);
        if (key == "laver") {
            level = shown;
            if (value[1].is_number()) Data::laver = {value[1].get<int>()};
        } else if (key == "all") {
            // The art's count; a game holds ten puzzles at most.
            Data::all = static_cast<unsigned>(std::clamp(value[1].is_number() ? value[1].get<int>() : 1, 1, LevelsData::SET));
        } else {
            Data::set(key, value[1]);
        }
        // The count is taken from Data::all, already clamped, so both stores agree: 0 becomes 1
        // and 20 becomes 10.
        if (key == "all") MyData::all = Data::all;
        else MyData::set(key, value[1]);
        if (key == "time") timeText_ = shown;
        if (key == "all") allText_ = shown;
    }
    MyData::speed = 0;
    if (auto t = getChild<tq::TextField>("help_txt")) t->setText(LevelsData::help[0][1]);
    if (auto b = getChild<practice::ButtonStyle_1>("time0")) b->setText(timeText_);
    if (auto b = getChild<practice::ButtonStyle_1>("all0")) b->setText(allText_);
    Data::title = level + " " + allText_ + " 제한시간 " + timeText_;
}

void MenuCheck::nextPage() {
    // An empty list means level 1. A negative level becomes 0, for which data returns no records.
    const unsigned level = Data::laver.empty() ? 1 : static_cast<unsigned>(std::max(0, Data::laver[0]));
    nlohmann::json records = nlohmann::json::array();
    for (const auto& r : LevelsData::data(level))
        records.push_back({r.numbers, r.operations, r.results});
    practice::Main::child(practice::Main::GAME, records);
}

void MenuCheck::prevPage() { practice::Main::child(practice::Main::MENU, nullptr); }

}  // namespace puzzle
