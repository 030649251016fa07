/*
 * Fills the result page, scores it and sends the score. setData marks the rows, stores the score
 * in MyData, writes the fields and then hands the record to ScoreQueue; reply takes the answer and
 * shows a note when the post did not go through. The view can be filled again for a later run, so
 * run_ ties a reply to its run. Moving to another view goes through Main::child, from a button or,
 * after a short hold, from a key.
 */
#include "src/student/MenuEnd.h"

#include <algorithm>
#include <cmath>

#include "platform/app/Console.h"
#include "platform/time/Clock.h"
#include "shell/CDebug.h"
#include "src/global/LearningService.h"
#include "src/global/R.h"
#include "src/problem/Data.h"
#include "src/student/Main.h"
#include "src/student/MyData.h"
#include "src/student/ScoreQueue.h"

namespace practice {

MenuEnd::MenuEnd() {
    prev = getChild<ButtonStyle_1>("prev");
    next = getChild<ButtonStyle_1>("next");
    std::weak_ptr<int> alive = alive_;
    auto handler = [this, alive](Button& b) {
        if (alive.lock()) onButton(b);
    };
    pageButton(prev, "  내성적 보기 》", handler, "prev");
    pageButton(next, "  다시하기 》", handler, "next");
    setText("sendTxt", "");
    addEventListener(tq::Event::ADDED_TO_STAGE, [this](tq::Event& e) {
        if (e.target() == this) shownAt_ = tq::Clock::get().now();
    });
}

MenuEnd::~MenuEnd() = default;

std::shared_ptr<tq::TextField> MenuEnd::field(const std::string& name) const { return getChild<tq::TextField>(name); }

void MenuEnd::setText(const std::string& name, const std::string& text) const {
    if (auto f = field(name)) f->setText(text);
}

std::string MenuEnd::timeText(unsigned minute, unsigned second) {
    return std::to_string(minute) + "분 " + R::zero(std::to_string(second)) + "초";
}

// Numbers pass through double, so 7 and 7.0 give the same text and compare equal. Null gives an
// empty text, which answers counts as wrong; a list gives its JSON, as "[1,2]".
std::string MenuEnd::valueText(const nlohmann::json& v) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_number()) return MyData::numberText(v.get<double>());
    if (v.is_null()) return "";
    return v.dump();
}

std::string MenuEnd::submissionAddress() {
    if (Main::URL.find("file:") != std::string::npos || Main::URL.find("app:") != std::string::npos)
        return LearningService::scoreActionUrl(Main::id);
    return Main::URL + "score_action.htm";
}

std::string MenuEnd::scorePageAddress() {
    if (Main::URL.find("file:") != std::string::npos || Main::URL.find("app:") != std::string::npos)
        return LearningService::scorePageUrl(Main::id, Main::no);
    return Main::URL + "mypage.htm?mode=SCORE&ps_div=" + std::to_string(MyData::div);
}

// Compares texts, so an entered "012" does not match 12. A row with fewer than two values is
// wrong, and so is an empty entry where the expected text is empty too.
bool MenuEnd::answers(const nlohmann::json& row) const {
    if (!row.is_array() || row.size() < 2) return false;
    const std::string a = valueText(row[1]);
    return !a.empty() && a == valueText(row[0]);
}

void MenuEnd::setData(const nlohmann::json& data) {
    const unsigned run = ++run_;
    const bool steps = Main::logStyle.endSteps;
    const auto step = [&](int n, const std::string& text) {
        if (steps) Main::out("MenuEnd.fill." + std::to_string(n) + "  " + text);
    };
    step(0, "title: " + Data::title);
    setText("title", Data::title);
    setText("sendTxt", "");

    // Data that is no array counts as zero rows, which gives 0 points and a score of 0 without
    // dividing by zero.
    const std::size_t given = data.is_array() ? data.size() : 0;
    const int rows = static_cast<int>(std::min<std::size_t>(given, static_cast<std::size_t>(version.rows)));
    if (given > static_cast<std::size_t>(version.rows))
        CDebug::out("MenuEnd.setData.0  " + std::to_string(given) + " rows for " + std::to_string(version.rows) +
                    " fields; the rest are not shown");
    // A number of rows that does not divide 100 gives a full score below 100.
    const int points = rows > 0 ? 100 / rows : 0;
    step(1, "rows: " + std::to_string(rows) + "  points: " + std::to_string(points));

    right_ = 0;
    for (int i = 0; i < rows; ++i) {
        const auto& row = data[static_cast<std::size_t>(i)];
        const nlohmann::json none;
        const auto& e = row.is_array() && !row.empty() ? row[0] : none;
        const auto& a = row.is_array() && row.size() > 1 ? row[1] : none;
        const std::string expected = shown(e);
        const std::string entered = shown(a);
        const bool ok = answers(row);
        if (ok) ++right_;
        const std::string n = std::to_string(i);
        setText("l" + n, expected);
        setText("m" + n, entered);
        setText("o" + n, ok ? "O" : "X");
        for (const char* part : {"l", "m", "o"})
            if (auto f = field(part + n)) f->setTextColor(ok ? RIGHT_COLOR : WRONG_COLOR);
    }
    step(2, "right: " + std::to_string(right_));
    // A run of 12 in a copy with 20 rows clears rows 12 to 19, which may still hold an earlier
    // run's texts.
    if (version.blanksAndCounts) {
        for (int i = rows; i < version.rows; ++i)
            for (const char* part : {"o", "l", "m"}) setText(part + std::to_string(i), "");
    }

    // Whole points per row: 7 right of 10 give 70, while 8 right of 8 give 8 times 12, or 96. Set
    // before the record is gathered for the post.
    MyData::score = static_cast<unsigned>(right_ * points);
    setText("times", timeText(MyData::minute, MyData::second));
    if (version.blanksAndCounts) setText("alls", std::to_string(rows));
    setText("nums", std::to_string(right_));
    setText("fen", std::to_string(MyData::score));
    step(3, "score: " + std::to_string(MyData::score) + "  times: " + timeText(MyData::minute, MyData::second));

    R::print(MyData::dataObject());
    const std::string address = submissionAddress();
    const auto debug = field("debugTxt");
    CDebug::out("MenuEnd.setData.1 in app.  Main.URL: " + Main::URL + "  t_url: " + address +
                (Main::logStyle.endReply ? std::string("  debugTxt: ") + (debug ? "true" : "false") : ""));

    const auto fields = MyData::data();
    if (debug) {
        debug->appendText("Main.URL: " + Main::URL + "\n");
        for (const auto& [k, v] : fields) debug->appendText(k + ", " + v + "\n");
        debug->appendText("t_url: " + address + "\n");
    }
    std::weak_ptr<int> alive = alive_;
    // A reply is dropped if the view is gone or setData has run again since, as run then differs
    // from run_.
    ScoreQueue::submit(nav_, address, fields, [this, alive, run](const std::string& text) {
        if (alive.lock() && run == run_) reply(text);
    });
}

void MenuEnd::reply(const std::string& text) {
    tq::trace("MenuEnd.urlCom " + text);
    if (Main::logStyle.endReply) CDebug::out("MenuEnd.urlCom.0  " + text);
    if (auto debug = field("debugTxt")) debug->appendText("urlCom: " + text + "\n");
    // rfind from 0 tests the start alone, so "Complete,5" passes, while "Complete" without the
    // comma shows the note.
    if (text.rfind("Complete,", 0) != 0) setText("sendTxt", NOT_SENT);
}

void MenuEnd::onButton(Button& b) {
    if (b.type == "prev") openScorePage();
    else again();
}

void MenuEnd::openScorePage() {
    const bool local = Main::URL.find("file:") != std::string::npos || Main::URL.find("app:") != std::string::npos;
    nav_.Link(scorePageAddress(), local ? "_blank" : "_top");
}

// With the view shown at 5000, a key at 5999 is ignored and one at 6000 acts.
bool MenuEnd::keysHeld() const { return tq::Clock::get().now() - shownAt_ < KEY_HOLD_MS; }

void MenuEnd::again() {
    // Null data makes show skip setData, so the check view is not handed new settings.
    if (Main::child) Main::child(Main::CHECK, nullptr);
}

void MenuEnd::nextPage() {
    if (!keysHeld()) again();
}

void MenuEnd::prevPage() {
    if (!keysHeld() && Main::child) Main::child(Main::MENU, nullptr);
}

}  // namespace practice
