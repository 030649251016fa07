/*
 * Collects level, course, time and problem count and passes them to the check view as one JSON
 * object. Button events, hovering included, meet in handler, which updates the help or time text
 * or starts nextPage. The selection lives in the two button groups and the time and count in text
 * fields, so nextPage reads them back from there.
 */
#include "src/student/sixstep/Menu.h"

#include <cstdlib>

#include "src/global/R.h"
#include "src/student/Main.h"
#include "src/student/sixstep/LevelsData.h"

namespace sixstep {

Menu::Menu() {
    for (int i = 0; i < 6; ++i) laver[i] = getChild<practice::ButtonStyle_1>("laver" + std::to_string(i));
    for (int i = 0; i < 3; ++i) type[i] = getChild<practice::ButtonStyle_1>("type" + std::to_string(i));
    next = getChild<practice::ButtonStyle_1>("next");
}

void Menu::init(bool abacus) {
    if (auto t = field("mentText")) t->setText(std::string("기초6단계 호산 (") + (abacus ? "주판셈)" : "암산)"));
    std::weak_ptr<int> alive = alive_;
    auto onButton = [this, alive](practice::Button& b) {
        if (alive.lock()) handler(b);
    };
    laverGroup_ = std::make_shared<practice::Group>(laver[0]);
    for (int i = 0; i < 6; ++i) {
        if (!laver[i]) continue;
        // The button's code is the level from 1 to 6, one above its index; handler and nextPage
        // work from this code.
        laver[i]->setData(std::to_string(i + 1) + "단계", onButton, i + 1, laverGroup_, "laver");
        // Hover changes run through the same handler as clicks, which tells them apart by
        // typeCode.
        laver[i]->overChang = onButton;
        laver[i]->setStyle(1);
    }
    typeGroup_ = std::make_shared<practice::Group>(type[0]);
    for (int i = 0; i < 3; ++i) {
        if (!type[i]) continue;
        type[i]->setData(std::to_string(i + 1) + "과정", onButton, i + 1, typeGroup_, "type");
        type[i]->setStyle(2);
    }
    practice::pageButton(next, "  시작하기 》", onButton, "next");
    for (auto* b : {laver[0].get(), type[0].get()}) {
        if (!b) continue;
        b->setCheck(true);
        // Type code 0 sends the handler into its selecting branch, so the first level's help and
        // the first course's time are on screen from the start.
        b->typeCode = 0;
        handler(*b);
    }
}

void Menu::showHelp(int level) {
    if (auto t = field("cont_txt")) t->setText(LevelsData::help[std::clamp(level, 1, 6)]);
}

void Menu::handler(practice::Button& b) {
    if (b.type == "laver") {
        if (b.typeCode % 3 == 0) {
            // Entering another button cancels the pending restore, which would otherwise replace
            // the new help text shortly afterwards.
            R::timeClose();
            showHelp(static_cast<int>(b.code));
        } else {
            // Leaving a button: the selected level's help comes back unless another is entered.
            std::weak_ptr<int> alive = alive_;
            // With level 2 selected and level 5 hovered, leaving brings back help 2 after 200 ms.
            // The target is read when the timer fires, so a selection made in between counts.
            R::timeout([this, alive] {
                if (!alive.lock()) return;
                if (auto t = laverGroup_ ? laverGroup_->target() : nullptr) showHelp(static_cast<int>(t->code));
            }, 200);
        }
    } else if (b.type == "type") {
        if (b.typeCode == 0)
            if (auto t = field("time0")) t->setText(std::string(b.code == 1 ? "7" : "4") + "분");
    } else if (b.type == "next") {
        nextPage();
    }
}

void Menu::setData(const nlohmann::json& params) {
    if (!params.is_object()) return;
    for (const auto& [key, value] : params.items()) {
        const std::string v = value.is_string() ? value.get<std::string>() : value.dump();
        char* end = nullptr;
        // A value "3" under "laver" selects the button laver2. Numbers and strings both work,
        // while values without a leading number or below 1 are skipped.
        const long n = std::strtol(v.c_str(), &end, 10);
        if (end == v.c_str() || n < 1) continue;
        // Selected only: no handler runs, so the help and time texts stay as they were and a
        // course given at launch keeps the 7-minute limit.
        if (auto b = getChild<practice::ButtonStyle_1>(key + std::to_string(n - 1))) b->setCheck(true);
    }
    // Only a non-empty string moves on to the check view; a numeric type selects its course and
    // stays here.
    if (auto it = params.find("type"); it != params.end() && it->is_string() && !it->get<std::string>().empty())
        nextPage();
}

void Menu::nextPage() {
    auto level = laverGroup_ ? laverGroup_->target() : nullptr;
    auto course = typeGroup_ ? typeGroup_->target() : nullptr;
    if (!level || !course) return;
    const std::string time = field("time0") ? field("time0")->text() : "";
    const std::string all = field("all0") ? field("all0")->text() : "";
    // Only the first byte is read, so the minutes must be a single digit: "7분" gives 7 and is
    // passed on as 420 seconds. The count may have up to two digits.
    const int minutes = std::atoi(time.substr(0, 1).c_str());
    const int count = std::atoi(all.substr(0, 2).c_str());
    // Each entry pairs the label to display with the value to store, the form MenuCheck::setData
    // expects.
    nlohmann::json choice = {
        {"laver", {level->text(), static_cast<int>(level->code)}},
        {"type", {course->text(), static_cast<int>(course->code)}},
        {"time", {time, minutes * 60}},
        {"all", {all, count}},
    };
    practice::Main::child(practice::Main::CHECK, choice);
}

}  // namespace sixstep
