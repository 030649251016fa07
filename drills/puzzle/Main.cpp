/*
 * Assembles the puzzle drill's views and shows its results. The module entry creates Main, whose
 * makeViews registers the classes the views use and then makes the menu, check, game and end
 * views. MenuEnd takes rows of [expected, entered, solved], picks each row's colour through
 * answers and fills the row's two TextLists.
 */
#include "drills/puzzle/Views.h"
#include "platform/module/ModuleEntry.h"
#include "shell/CDebug.h"
#include "src/problem/Data.h"

namespace puzzle {

namespace {

// A list such as [5, 3] becomes "5,3", so two lists compare by content and order.
std::string joined(const nlohmann::json& v) {
    if (!v.is_array()) return practice::MenuEnd::valueText(v);
    std::string text;
    for (std::size_t i = 0; i < v.size(); ++i) text += (i ? "," : "") + practice::MenuEnd::valueText(v[i]);
    return text;
}

}  // namespace

// The commas depend on text read back from the cells, so a missing cell counts as empty. With
// cells 0, 2 and 3 filled, only f2 shows.
void TextList::setText(const nlohmann::json& values) {
    bool filled[4] = {};
    for (std::size_t i = 0; i < 4; ++i) {
        auto t = getChild<tq::TextField>("t" + std::to_string(i));
        if (!t) continue;
        t->setText(values.is_array() && i < values.size() ? practice::MenuEnd::valueText(values[i]) : "");
        filled[i] = !t->text().empty();
    }
    // A comma stands only between two values: a puzzle left untouched shows an empty row.
    for (std::size_t k = 0; k < 3; ++k)
        if (auto f = getChild<tq::TextField>("f" + std::to_string(k))) f->setVisible(filled[k] && filled[k + 1]);
    setVisible(values.is_array());
}

void TextList::setColor(std::uint32_t color) {
    for (const char* name : {"t0", "t1", "t2", "t3", "f0", "f1", "f2"})
        if (auto t = getChild<tq::TextField>(name)) t->setTextColor(color);
}

// Right when the last recorded placement solved the puzzle; the values are shown by the rows'
// four-cell widgets, not by the frame's fields.
bool MenuEnd::answers(const nlohmann::json& row) const {
    // The size and type tests come first because get<bool> throws on a value of another type. The
    // solved flag alone is not enough: the entered values must also match the expected ones.
    return row.is_array() && row.size() > 2 && row[2].is_boolean() && row[2].get<bool>() && joined(row[0]) == joined(row[1]);
}

void MenuEnd::setData(const nlohmann::json& rows) {
    practice::MenuEnd::setData(rows);
    const std::size_t n = rows.is_array() ? rows.size() : 0;
    for (std::size_t i = 0; i < 10; ++i) {
        const std::string k = std::to_string(i);
        auto expected = getChild<TextList>("da" + k);
        auto entered = getChild<TextList>("txt" + k);
        // Two entries are enough to show a row, but answers needs three, so a row without the flag
        // appears in WRONG_COLOR. Rows beyond the data receive null and are hidden.
        const bool given = i < n && rows[i].is_array() && rows[i].size() > 1;
        const bool right = given && answers(rows[i]);
        const std::uint32_t color = right ? RIGHT_COLOR : WRONG_COLOR;
        if (expected) {
            expected->setText(given ? rows[i][0] : nlohmann::json());
            expected->setColor(color);
        }
        if (entered) {
            entered->setText(given ? rows[i][1] : nlohmann::json());
            entered->setColor(color);
        }
    }
}

Main::Main(std::shared_ptr<tq::ModuleContext> context) : practice::Main(std::move(context)) {
    loadsVoice = false;
    focusBeforeData = true;
    // MenuCheck::nextPage draws its set from the first entry, so this level applies until a choice
    // is stored.
    practice::Data::laver = {1};
    logStyle.word = "셈퍼즐.";
    logStyle.cancelLine = "Main.endGame.0";
    logStyle.switchLine = LogStyle::Switch::None;
    logStyle.endReply = true;
}

void Main::makeViews(const Mode&) {
    auto lib = library();
    if (!lib) return;
    practice::sixstep::MyTimer::registerClass(*lib);
    lib->registerClass<TextList>("TextList");
    menu = make<Menu>("puzzleMenu");
    check = make<MenuCheck>("puzzleCheck");
    end = make<MenuEnd>("puzzleEnd");
    auto g = make<Game>("puzzleGame");
    std::optional<tq::Sound> on;
    if (const tq::Sound* s = lib->sound("On")) on = *s;
    if (g) g->init(on);
    game = g;
}

}  // namespace puzzle

TQ_MODULE_ENTRY(context) { return std::make_shared<puzzle::Main>(context); }
