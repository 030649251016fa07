/*
 * Shows the menu's picks for confirmation, stores them as the settings and draws the problems when
 * the user starts. setData has to run before nextPage, because wenti reads the table, course and
 * count back from Data. Going on sends the drawn rows to the game, going back returns to the menu
 * with no data.
 */
#include "drills/gugudan/Views.h"
#include "platform/app/Console.h"
#include "src/problem/Data.h"
#include "src/student/MyData.h"

namespace gugudan {

using practice::Data;
using practice::MyData;

MenuCheck::MenuCheck() {
    prev = getChild<practice::ButtonStyle_1>("prev");
    next = getChild<practice::ButtonStyle_1>("next");
    drills::pageButton(prev, "《 다시선택  ", [this] { prevPage(); }, alive_, "prev");
    drills::pageButton(next, "  시작하기 》", [this] { nextPage(); }, alive_, "next");
    // Mirrors of the choice: selected and never clickable.
    for (const char* name : {"laver0", "type0", "b00", "b10", "b20"}) {
        // Each name is a choice key followed by "0", which is how setData finds the mirror for a
        // key.
        if (auto mirror = getChild<practice::ButtonStyle_1>(name)) {
            mirror->setData("-", nullptr, 0, nullptr, name);
            mirror->setStyle(2);
            mirror->setCheck(true);
        }
    }
}

// Whether a part appears depends on the option key, but its text comes from the row key. Table 2
// in course 1 gives "2단 구구단 제한시간 3분 20문제". Course 2 returns early with a sentence of its own.
std::string MenuCheck::titleOf(const nlohmann::json& choices) {
    // A missing key, a null choice or a first entry that is no text gives an empty label.
    auto label = [&](const char* key) -> std::string {
        if (!choices.contains(key) || !choices[key].is_array() || choices[key].empty() || !choices[key][0].is_string())
            return "";
        return choices[key][0].get<std::string>();
    };
    const int course = choices.contains("type") && choices["type"].is_array() && choices["type"].size() > 1
                           ? choices["type"][1].get<int>()
                           : 0;
    if (course == 2) return label("laver") + " 구구법 입니다.";
    std::string title = label("laver") + " 구구단";
    if (choices.contains("speed")) title += " 속도 " + label("b0");
    if (choices.contains("time")) title += " 제한시간 " + label("b1");
    if (choices.contains("all")) title += " " + label("b2");
    return title;
}

// Handles values by shape: a [label, value] pair sets a mirror and the settings, a plain text goes
// to the field named by its key, and a null is passed over.
void MenuCheck::setData(const nlohmann::json& choices) {
    if (!choices.is_object()) return;
    for (const auto& [key, value] : choices.items()) {
        if (value.is_array() && !value.empty() && value[0].is_string())
            if (auto mirror = getChild<practice::ButtonStyle_1>(key + "0")) mirror->setText(value[0].get<std::string>());
        if (value.is_string())
            if (auto field = getChild<tq::TextField>(key)) field->setText(value.get<std::string>());
        if (!value.is_array() || value.size() < 2) continue;
        // The table is one number here, kept as the level list's only entry.
        if (key == "laver" && value[1].is_number()) Data::laver = {value[1].get<int>()};
        else Data::set(key, value[1]);
        MyData::set(key, value[1]);
    }
    // A row the course does not offer (its mirror left at "-") is put away with its title.
    for (int r = 0; r < 3; ++r) {
        const auto mirror = getChild<practice::ButtonStyle_1>("b" + std::to_string(r) + "0");
        const bool offered = mirror && mirror->text() != "-";
        if (mirror) mirror->setVisible(offered);
        if (auto title = getChild<tq::DisplayObject>("t" + std::to_string(r))) title->setVisible(offered);
    }
    // Has to follow the loop, which passes the chosen speed to MyData. Course 2 offers a speed
    // too, and it is reset here, while the one given to Data stays.
    if (Data::type != 3) MyData::speed = 0;
    wentis.clear();
    Data::title = titleOf(choices);
    if (auto h = getChild<tq::TextField>("help")) h->setText(LevelsData::oneLine(static_cast<int>(Data::type)));
    tq::trace(MyData::toString());
}

// Each call makes a new draw, so starting again from this view gives other problems. An empty
// level list falls back to table 2.
nlohmann::json MenuCheck::wenti() {
    const int table = Data::laver.empty() ? 2 : Data::laver[0];
    wentis = LevelsData::draw(table, static_cast<int>(Data::type), static_cast<int>(Data::all));
    nlohmann::json rows = nlohmann::json::array();
    for (const auto& row : wentis) rows.push_back(row);
    wentis.clear();
    return rows;
}

void MenuCheck::nextPage() { practice::Main::child(practice::Main::GAME, wenti()); }

void MenuCheck::prevPage() { practice::Main::child(practice::Main::MENU, nullptr); }

}  // namespace gugudan
