/*
 * Puts one multiplication or division problem at a time on a course's page and compares the typed
 * digits with the right ones. setData appends a pair for each row, the expected numbers and an
 * empty place for the entry; textEvent then fills the page for problem p, counted from 1, and
 * check reads the fields named by entries. For a course, expected and entries have to agree in
 * order, since check pairs them by index. Courses 4 and 5 remember the current problem's layout in
 * textEvent, so their entries fit the page after that call.
 */
#include <algorithm>

#include "drills/gugudan/Views.h"
#include "platform/display/Event.h"
#include "platform/display/FocusEvent.h"
#include "platform/display/Stage.h"
#include "src/problem/Data.h"

namespace gugudan {

namespace {

constexpr std::uint32_t WHITE = 0xFFFFFF;
constexpr std::uint32_t BLACK = 0x000000;

void digitsOnly(const std::shared_ptr<tq::TextField>& f, int maxChars) {
    if (!f) return;
    f->setRestrict("0-9");
    f->setMaxChars(maxChars);
}

}  // namespace

// A row of 3, 4, 12 in course 1 becomes [[4, 12], ""]. The reader and the sequence list are left
// alone here, so a course that keeps this version has no spoken problems.
void CourseView::setData(speech::TimesTableReader*, const std::vector<Row>& rows, nlohmann::json& results,
                         std::vector<speech::Sequence>&) {
    for (std::size_t i = 0; i < rows.size(); ++i) results.push_back({expected(i, rows[i]), ""});
}

void CourseView::setText(const std::string& name, const std::string& text) const {
    if (auto f = field(name)) f->setText(text);
}

void CourseView::focus(const std::shared_ptr<tq::TextField>& f) const {
    if (auto* s = stage(); s && f) s->setFocus(f.get());
}

// Nine digits at most keep std::stoi within int, as 999999999 is below 2147483647. An empty entry
// is wrong, and leading zeros do not matter: "07" matches 7.
bool CourseView::matches(const std::string& entry, int expected) {
    if (entry.empty() || entry.size() > 9) return false;
    if (!std::all_of(entry.begin(), entry.end(), [](char c) { return c >= '0' && c <= '9'; })) return false;
    return std::stoi(entry) == expected;
}

// Stops at the first wrong field, focuses it and selects its text, so that typing replaces the
// entry. A field that is not on the page is passed over.
bool CourseView::check(const nlohmann::json& expected) {
    const auto fields = entries();
    for (std::size_t i = 0; i < fields.size(); ++i) {
        // A field without an expected number gets -1, which an entry of digits cannot equal, so it
        // counts as wrong.
        const int want = i < expected.size() ? expected[i].get<int>() : -1;
        if (!fields[i] || matches(fields[i]->text(), want)) continue;
        focus(fields[i]);
        fields[i]->setSelection(0, fields[i]->length());
        return false;
    }
    return true;
}

// A missing field gives an empty string, which keeps the texts in step with entries().
std::vector<std::string> CourseView::Text() const {
    std::vector<std::string> texts;
    for (const auto& f : entries()) texts.push_back(f ? f->text() : "");
    return texts;
}

// Listens on the view itself, so it relies on focus events rising from the fields. The box is
// centred on the focused field: x 100 and width 60 with a box 40 wide give x 110. Focus on
// anything else in the view hides it.
void CourseView::followFocus(std::shared_ptr<tq::DisplayObject> box, std::vector<std::shared_ptr<tq::TextField>> fields) {
    if (!box) return;
    box->setVisible(false);
    addEventListener(tq::FocusEvent::FOCUS_IN, [this, box, fields](tq::Event& e) {
        for (const auto& f : fields) {
            if (f && e.target() == f.get()) {
                box->setX(f->x() + (f->width() - box->width()) / 2);
                box->setVisible(true);
                return;
            }
        }
        box->setVisible(false);
    });
}

// Moves the focus from one field to the next as soon as its text changes. `when` is asked at each
// change, not at set-up, so its answer may differ from problem to problem; without it the focus
// moves on every change.
void CourseView::chain(const std::shared_ptr<tq::TextField>& from, const std::shared_ptr<tq::TextField>& to,
                       std::function<bool()> when) {
    if (!from || !to) return;
    from->addEventListener(tq::Event::CHANGE, [this, to, when](tq::Event&) {
        if (!when || when()) focus(to);
    });
}

// ---- course 1: a multiplication as a repeated addition ----------------------------------------

GameType1::GameType1() {
    gotoAndStop(1);
    if (auto icon = getChild<tq::MovieClip>("ico1")) icon->gotoAndStop(1);
    digitsOnly(field("Text2"), 1);
    digitsOnly(field("Text3"), 2);
    followFocus(getChild<tq::DisplayObject>("bg"), {field("Text2"), field("Text3")});
    // Text2 takes a single digit, so the first keystroke completes it and the focus can move on.
    chain(field("Text2"), field("Text3"));
}

Row GameType1::expected(std::size_t, const Row& row) const { return {row[1], row[2]}; }

std::vector<std::shared_ptr<tq::TextField>> GameType1::entries() const { return {field("Text2"), field("Text3")}; }

// For 3 x 4 the page goes to frame 4, ico1 to ico4 show frame 3, and the sum reads "3 + 3 + 3 + 3
// = 12". The frame is chosen before the icons are looked up, because a frame can bring its own
// children.
void GameType1::textEvent(int p, const Row& row) {
    const int a = row[0], b = row[1];
    setText("num", std::to_string(p));
    gotoAndStop(std::clamp(b, 1, 9));
    for (int k = 1; k <= b; ++k)
        if (auto icon = getChild<tq::MovieClip>("ico" + std::to_string(k))) icon->gotoAndStop(a);
    std::string sum = std::to_string(a);
    for (int k = 2; k <= b; ++k) sum += " + " + std::to_string(a);
    setText("da", sum + " = " + std::to_string(a * b));
    setText("Text1", std::to_string(a));
    setText("Text2", "");
    setText("Text3", "");
    focus(field("Text2"));
}

// ---- course 3: the product after hearing the factors -------------------------------------------

GameType3::GameType3() { digitsOnly(field("Text3"), 2); }

// Adds one sequence per row even without a reader, an empty one, so that sequences, results and
// rows share an index.
void GameType3::setData(speech::TimesTableReader* reader, const std::vector<Row>& rows, nlohmann::json& results,
                        std::vector<speech::Sequence>& sequences) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
        results.push_back({expected(i, rows[i]), ""});
        const int speed = std::clamp(static_cast<int>(practice::Data::speed), 1, 3);
        // The two factors are passed as one number, 3 and 4 as 34, and the speed is held between 1
        // and 3.
        sequences.push_back(reader ? reader->getSoundWenti_99D(static_cast<int>(i), 10 * rows[i][0] + rows[i][1], speed)
                                   : speech::Sequence{});
    }
}

Row GameType3::expected(std::size_t, const Row& row) const { return {row[2]}; }

std::vector<std::shared_ptr<tq::TextField>> GameType3::entries() const { return {field("Text3")}; }

void GameType3::textEvent(int p, const Row& row) {
    setText("num", std::to_string(p));
    setText("Text1", std::to_string(row[0]));
    setText("Text2", std::to_string(row[1]));
    setText("Text3", "");
    focus(field("Text3"));
}

// ---- course 4: one of factor, factor and product left blank -----------------------------------

GameType4::GameType4() = default;

// The index counts from 0 and has to pick the same place as blank_ in textEvent: problem 5 has
// index 4, expects row[1] and leaves Text2 blank.
Row GameType4::expected(std::size_t i, const Row& row) const { return {row[i % 3]}; }

std::vector<std::shared_ptr<tq::TextField>> GameType4::entries() const {
    return {field("Text" + std::to_string(blank_))};
}

void GameType4::textEvent(int p, const Row& row) {
    setText("num", std::to_string(p));
    // All three fields first return to plain white text, because the previous problem left one of
    // them black and open for typing.
    for (int k = 1; k <= 3; ++k) {
        auto f = field("Text" + std::to_string(k));
        if (!f) continue;
        f->setText(std::to_string(row[static_cast<std::size_t>(k - 1)]));
        f->setTextColor(WHITE);
        f->setType(tq::TextFieldType::Dynamic);
        f->setSelectable(false);
    }
    blank_ = (p - 1) % 3 + 1;
    auto f = field("Text" + std::to_string(blank_));
    if (!f) return;
    f->setTextColor(BLACK);
    f->setType(tq::TextFieldType::Input);
    f->setSelectable(true);
    f->setText("");
    // The limits are set here rather than in the constructor, as the blank moves from field to
    // field.
    digitsOnly(f, 2);
    focus(f);
    if (auto bg = getChild<tq::DisplayObject>("bg")) {
        // The background keeps a margin of 4 on both sides: a field at 100 and 60 wide gives 104
        // and 52.
        bg->setX(f->x() + 4);
        bg->setWidth(f->width() - 8);
    }
}

// ---- course 5: quotient, and from problem 11 the remainder ---------------------------------------

GameType5::GameType5() {
    digitsOnly(field("Text3"), 1);
    digitsOnly(field("Text4"), 1);
    followFocus(getChild<tq::DisplayObject>("bg2"), {field("Text3"), field("Text4")});
    // The condition reads p_ while the child types, so this one link stays idle up to problem 10
    // and works from 11 on.
    chain(field("Text3"), field("Text4"), [this] { return p_ > 10; });
}

// Everything after the two given numbers is an answer: 17, 5, 3, 2 gives 3 and 2. From problem 11
// a row needs that fourth number, or check finds no remainder to compare and refuses the entry.
Row GameType5::expected(std::size_t, const Row& row) const { return Row(row.begin() + 2, row.end()); }

std::vector<std::shared_ptr<tq::TextField>> GameType5::entries() const {
    if (p_ > 10) return {field("Text3"), field("Text4")};
    return {field("Text3")};
}

void GameType5::textEvent(int p, const Row& row) {
    // Set before the rest because entries() and the link between the two fields depend on it.
    p_ = p;
    setText("num", std::to_string(p));
    setText("Text1", std::to_string(row[0]));
    setText("Text2", std::to_string(row[1]));
    setText("Text3", "");
    setText("Text4", "");
    if (auto f = field("Text4")) f->setVisible(p > 10);
    if (auto bg = getChild<tq::MovieClip>("bg")) bg->gotoAndStop(p > 10 ? 2 : 1);
    if (auto ask = getChild<tq::MovieClip>("ask")) ask->gotoAndStop(p > 10 ? 2 : 1);
    focus(field("Text3"));
}

}  // namespace gugudan
