/*
 * Lets the user pick a table, a course and up to three rows of options. Choosing a course runs
 * setType, which refills the rows from obj through ButStyle and checks the picks remembered in
 * ButDef; clicking an option updates ButDef for that course. preview changes only the title and
 * help text, so a course can be shown without being chosen. nextPage packs the picks into a JSON
 * object and hands it to the check view.
 */
#include <algorithm>

#include "drills/gugudan/Views.h"
#include "src/global/R.h"

namespace gugudan {

// Two sets may share a key, such as "all", only if no course uses both, because nextPage stores
// each value under its key and the later row would replace the earlier.
const std::array<OptionSpec, 5> Menu::obj = {{
    {"제한시간", "time", {{"3분", 180}}},
    {"총 문항수", "all", {{"20문제", 20}}},
    {"음성속도", "speed", {{"1단계", 1}, {"2단계", 2}, {"3단계", 3}}},
    {"반복회수", "all", {{"1회", 1}, {"2회", 2}, {"3회", 3}}},
    {"제한시간", "time", {{"2분", 120}}},
}};

// The first entry is a filler, as courses count from 1. MenuCheck::titleOf reads the speed label
// from row 0, the time from row 1 and the count from row 2, so moving a set to another row also
// changes that title.
const std::array<std::array<int, 3>, 6> Menu::ButStyle = {{
    {-1, -1, -1}, {-1, 0, 1}, {2, 3, -1}, {2, 4, 1}, {-1, 4, 1}, {-1, 0, 1},
}};

namespace {

const std::array<const char*, 9> kTables = {"2단", "3단", "4단", "5단", "6단", "7단", "8단", "9단", "전체"};
const std::array<const char*, 5> kCourses = {"1 과정", "2 과정", "3 과정", "4 과정", "5 과정"};

}  // namespace

Menu::Menu() {
    std::weak_ptr<int> alive = alive_;
    // The handlers hold only a weak reference to alive_, so one that fires after the menu is gone
    // does nothing instead of using a dead this.
    auto guard = [this, alive](void (Menu::*fn)(Button&)) {
        return [this, alive, fn](Button& button) {
            if (alive.lock()) (this->*fn)(button);
        };
    };
    auto nothing = [](Button&) {};
    for (int i = 0; i < 9; ++i) {
        laver[i] = getChild<practice::ButtonStyle_1>("laver" + std::to_string(i));
        if (!laver[i]) continue;
        if (!laverGroup) laverGroup = std::make_shared<practice::Group>(laver[i]);
        // Codes run from 2 to 10: the first eight are the tables themselves and the last equals
        // LevelsData::ALL_TABLES.
        laver[i]->setData(kTables[i], nothing, i + 2, laverGroup, "laver");
        laver[i]->setStyle(3);
    }
    for (int i = 0; i < 5; ++i) {
        type[i] = getChild<practice::ButtonStyle_1>("type" + std::to_string(i));
        if (!type[i]) continue;
        if (!typeGroup) typeGroup = std::make_shared<practice::Group>(type[i]);
        type[i]->setData(kCourses[i], guard(&Menu::buttonChange), i + 1, typeGroup, "type");
        type[i]->setStyle(2);
        type[i]->setOverStyle(-2);
        type[i]->overChang = guard(&Menu::buttonChange);
    }
    for (int r = 0; r < 3; ++r) {
        for (int k = 0; k < 3; ++k) {
            auto button = getChild<practice::ButtonStyle_1>("b" + std::to_string(r) + std::to_string(k));
            b[r][k] = button;
            if (!button) continue;
            if (!bGroup[r]) bGroup[r] = std::make_shared<practice::Group>(button);
            // The code is the option's index, not its value, and the type text "b0" to "b2" tells
            // optionChange which row was clicked.
            button->setData("-", guard(&Menu::optionChange), k, bGroup[r], "b" + std::to_string(r));
            button->setStyle(2);
            button->setOverStyle(-2);
        }
    }
    next = getChild<practice::ButtonStyle_1>("next");
    drills::pageButton(next, "  시작하기 》", [this] { nextPage(); }, alive_, "next");
    if (auto h = getChild<tq::TextField>("help")) {
        const auto& style = h->textStyle();
        helpFormat_.font = style.font;
        helpFormat_.color = style.color;
        helpFormat_.bold = style.bold;
    }
    helpFormat_.size = 18;
    if (laver[0]) laver[0]->setCheck(true);
    if (type[0]) type[0]->setCheck(true);
    for (int r = 0; r < 3; ++r)
        if (b[r][0]) b[r][0]->setCheck(true);
    // Comes last because it labels, shows and checks the buttons collected above.
    setType(1);
}

void Menu::select(int row, int index) {
    if (auto button = b[row][static_cast<std::size_t>(std::clamp(index, 0, 2))]) button->setCheck(true);
}

const OptionSpec* Menu::rowOptions(int r) const {
    const int set = ButStyle[static_cast<std::size_t>(type_)][static_cast<std::size_t>(r)];
    return set < 0 ? nullptr : &obj[static_cast<std::size_t>(set)];
}

void Menu::setType(int course) {
    type_ = std::clamp(course, 1, 5);
    R::timeClose();
    for (int r = 0; r < 3; ++r) {
        const OptionSpec* row = rowOptions(r);
        const std::string n = std::to_string(r);
        auto title = getChild<tq::TextField>("t" + n);
        auto backdrop = getChild<tq::DisplayObject>("v" + n);
        if (title) title->setVisible(row);
        if (backdrop) backdrop->setVisible(row);
        if (row && title) title->setText(row->title);
        for (int k = 0; k < 3; ++k) {
            auto button = b[r][k];
            if (!button) continue;
            // A set may have fewer options than the row has buttons: a time row with one choice
            // shows button 0 and hides the other two.
            const bool shown = row && k < static_cast<int>(row->options.size());
            button->setVisible(shown);
            // The "-" also serves as a signal: in a row without options nextPage sends the checked
            // button's text, and MenuCheck::setData hides a mirror that reads "-".
            button->setText(shown ? row->options[static_cast<std::size_t>(k)].first : "-");
        }
        select(r, ButDef[static_cast<std::size_t>(type_)][static_cast<std::size_t>(r)]);
    }
}

void Menu::preview(int course) {
    const int c = std::clamp(course, 1, 5);
    if (auto t = getChild<tq::TextField>("title")) t->setText(std::to_string(c) + "과정");
    if (auto h = getChild<tq::TextField>("help")) {
        // The range 6 to 15 below counts characters of help entry 5, where position 6 is the line
        // break and 15 the full length; rewording that entry means adjusting the range.
        h->setText(LevelsData::help[static_cast<std::size_t>(c)]);
        // The line break and "(몫과 나머지)" in a smaller size.
        if (c == 5) h->setTextFormat(helpFormat_, 6, 15);
    }
}

// Code 0 makes the course the current one. Code 3 only previews it, and code 4 brings back the
// chosen course after a delay.
void Menu::buttonChange(Button& button) {
    const int course = static_cast<int>(button.code);
    switch (button.typeCode) {
        case 3:
            if (button.check()) {
                R::timeClose();
                preview(course);
            }
            break;
        case 4: {
            std::weak_ptr<int> alive = alive_;
            // type_ is read when the timer fires, so a course chosen during the wait is the one
            // shown. Nothing happens if the menu is gone or off the stage by then.
            R::timeout([this, alive] {
                if (alive.lock() && stage()) preview(type_);
            }, 200);
            break;
        }
        case 0:
            setType(course);
            preview(course);
            break;
        default:
            break;
    }
}

// Stored per course, so returning to a course restores its picks: "3회" in course 2 sets
// ButDef[2][1] to 2.
void Menu::optionChange(Button& button) {
    for (int r = 0; r < 3; ++r)
        if (button.type == "b" + std::to_string(r))
            ButDef[static_cast<std::size_t>(type_)][static_cast<std::size_t>(r)] = static_cast<int>(button.code);
}

void Menu::nextPage() {
    nlohmann::json choices = nlohmann::json::object();
    auto chosen = [](const std::shared_ptr<practice::Group>& g) -> nlohmann::json {
        auto t = g ? g->target() : nullptr;
        if (!t) return nullptr;
        return {t->text(), static_cast<int>(t->code)};
    };
    choices["laver"] = chosen(laverGroup);
    choices["type"] = chosen(typeGroup);
    for (int r = 0; r < 3; ++r) {
        // The row key carries label and index, the option key below carries label and value. In
        // course 3 the default speed gives "b0": ["2단계", 1] but "speed": ["2단계", 2].
        choices["b" + std::to_string(r)] = chosen(bGroup[r]);
        const OptionSpec* row = rowOptions(r);
        if (!row) continue;
        const auto& s = *row;
        const int k = std::clamp(ButDef[static_cast<std::size_t>(type_)][static_cast<std::size_t>(r)], 0,
                                 static_cast<int>(s.options.size()) - 1);
        choices[s.key] = {s.options[static_cast<std::size_t>(k)].first, s.options[static_cast<std::size_t>(k)].second};
    }
    for (int r = 0; r < 3; ++r)
        if (auto t = getChild<tq::TextField>("t" + std::to_string(r))) choices["t" + std::to_string(r)] = t->text();
    practice::Main::child(practice::Main::CHECK, choices);
}

}  // namespace gugudan
