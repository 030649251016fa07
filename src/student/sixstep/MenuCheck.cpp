/*
 * Shows the choice made in the menu, writes it into the run settings and the score record, and
 * supplies rows for each game. setData prepares the settings and empties the pool; nextPage then
 * draws a set and opens the game. Rows left in the pool carry over to the next game of the same
 * choice.
 */
#include "src/student/sixstep/MenuCheck.h"

#include <algorithm>

#include "shell/CDebug.h"
#include "src/problem/Data.h"
#include "src/student/Main.h"
#include "src/student/MyData.h"

namespace sixstep {

using practice::Data;
using practice::MyData;

MenuCheck::MenuCheck() {
    prev = getChild<practice::ButtonStyle_1>("prev");
    next = getChild<practice::ButtonStyle_1>("next");
    laver0 = getChild<practice::ButtonStyle_1>("laver0");
    type0 = getChild<practice::ButtonStyle_1>("type0");
}

void MenuCheck::init() {
    std::weak_ptr<int> alive = alive_;
    practice::pageButton(prev, "《 다시선택  ", [this] { prevPage(); }, alive, "prev");
    practice::pageButton(next, "  시작하기 》", [this] { nextPage(); }, alive, "next");
    // Display only: the pressed look shows the choice and takes no input.
    for (auto* b : {laver0.get(), type0.get()}) {
        if (!b) continue;
        b->setData("", [](practice::Button&) {});
        b->setStyle(1);
        b->setCheck(true);
    }
}

void MenuCheck::setData(const nlohmann::json& choice) {
    // A null choice changes nothing, so settings and pool stay as they are for another game.
    if (!choice.is_object()) return;
    auto label = [&](const char* key) -> std::string {
        auto it = choice.find(key);
        return it != choice.end() && it->is_array() && !it->empty() && (*it)[0].is_string() ? (*it)[0].get<std::string>() : "";
    };
    auto value = [&](const char* key) -> int {
        auto it = choice.find(key);
        return it != choice.end() && it->is_array() && it->size() > 1 && (*it)[1].is_number() ? (*it)[1].get<int>() : 0;
    };
    // The label goes to the child named key + "0", if it is a button, and the value to both
    // records. Entries that are not pairs are skipped.
    for (const auto& [key, entry] : choice.items()) {
        if (!entry.is_array() || entry.size() < 2) continue;
        if (auto b = getChild<practice::ButtonStyle_1>(key + "0"); b && entry[0].is_string())
            b->setText(entry[0].get<std::string>());
        Data::set(key, entry[1]);
        MyData::set(key, entry[1]);
    }
    // Leftover rows belong to the earlier choice and must not mix with the new level.
    pool_.clear();
    int level = value("laver");
    if (level < 1 || level > 6) {
        CDebug::out("ziru6zu.MenuCheck.setData.0  level out of range: " + std::to_string(level));
        level = std::clamp(level, 1, 6);
    }
    // Level 6 shows three terms per problem, the others four.
    Data::line = MyData::line = level == 6 ? 3 : 4;
    // Course type 1 gives speed 6, types 2 and 3 both give 7. This reads MyData::type, so it has
    // to stay after the loop that stores the choice.
    Data::speed = std::min(7u, MyData::type + 5);
    // Written after the loop so that the clamped level replaces the raw one.
    Data::laver = {level};
    MyData::speed = 0;
    if (auto t = getChild<tq::TextField>("cont_txt")) t->setText(LevelsData::help[level]);
    if (auto t = getChild<tq::TextField>("time0")) t->setText(label("time"));
    if (auto t = getChild<tq::TextField>("all0")) t->setText(label("all"));
    Data::title = label("laver") + " " + label("type") + " " + label("all") + " 제한시간 " + label("time");
}

LevelsData::Table MenuCheck::draw() {
    const int level = Data::laver.empty() ? 1 : Data::laver[0];
    const std::size_t count = Data::all;
    // With 4 rows left, 10 wanted and a table of 30, the pool grows to 34. The 4 old rows go out
    // first, then 6 new ones, and 24 remain.
    if (pool_.size() < count) {
        auto fresh = LevelsData::data(level);
        pool_.insert(pool_.end(), fresh.begin(), fresh.end());
    }
    // A table smaller than the count gives a shorter set instead of reading past the end.
    const std::size_t take = std::min(count, pool_.size());
    LevelsData::Table set(pool_.begin(), pool_.begin() + static_cast<std::ptrdiff_t>(take));
    pool_.erase(pool_.begin(), pool_.begin() + static_cast<std::ptrdiff_t>(take));
    return set;
}

void MenuCheck::nextPage() { practice::Main::child(practice::Main::GAME, draw()); }

void MenuCheck::prevPage() { practice::Main::child(practice::Main::MENU, nullptr); }

}  // namespace sixstep
