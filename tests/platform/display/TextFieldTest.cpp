/*
 * Checks how a text field measures, styles and edits its text. Each test makes its own fields and
 * reads size, runs, text or caret straight after a call, so layout and change events must be up to
 * date when that call returns. Expected sizes are built from measured values and the gutters,
 * since glyph sizes depend on the font.
 */
#include <gtest/gtest.h>

#include "DisplayFixture.h"
#include "platform/display/TextField.h"

namespace tq {
namespace {

using TextFieldTest = DisplayFixture;

// A new field ignores typed text until its type is Input, so tests of typing start from this one.
std::shared_ptr<TextField> inputField() {
    auto f = std::make_shared<TextField>();
    f->setType(TextFieldType::Input);
    return f;
}

TEST_F(TextFieldTest, AutoSizeFollowsTheMeasuredTextAndKeepsItsEdge) {
    struct Case {
        TextFieldAutoSize mode;
        const char* what;
    } cases[] = {{TextFieldAutoSize::Left, "left"}, {TextFieldAutoSize::Center, "centre"}, {TextFieldAutoSize::Right, "right"}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto f = std::make_shared<TextField>();
        f->setSize(20);
        f->setX(100);
        f->setWidth(50);
        f->setAutoSize(c.mode);
        f->setText("안녕하세요 주산");
        const double w = f->textWidth() + 2 * TextField::GUTTER;
        EXPECT_GT(f->textWidth(), 50);
        EXPECT_DOUBLE_EQ(f->width(), w);
        EXPECT_DOUBLE_EQ(f->height(), f->textHeight() + 2 * TextField::GUTTER);
        // The growth w - 50 goes to the right, to both sides or to the left. With w at 130, an x
        // of 100 stays 100, becomes 60 or becomes 20, which holds the left edge, the middle at 125
        // or the right edge at 150.
        double left = c.mode == TextFieldAutoSize::Left ? 100 : c.mode == TextFieldAutoSize::Center ? 100 - (w - 50) / 2 : 100 - (w - 50);
        EXPECT_NEAR(f->x(), left, 1e-9);
    }
}

TEST_F(TextFieldTest, AnEmptyAutoSizedFieldKeepsTheHeightOfOneLine) {
    auto f = std::make_shared<TextField>();
    f->setSize(20);
    f->setAutoSize(TextFieldAutoSize::Left);
    f->setText("주산");
    const double oneLine = f->height();
    f->setText("");
    EXPECT_DOUBLE_EQ(f->height(), oneLine);
    EXPECT_DOUBLE_EQ(f->width(), 2 * TextField::GUTTER);
}

TEST_F(TextFieldTest, MeasuredSizeAndVersionFollowTheText) {
    auto f = std::make_shared<TextField>();
    f->setSize(20);
    f->setText("1");
    double one = f->textWidth();
    auto version = f->version();
    f->appendText("234");
    EXPECT_GT(f->version(), version);
    EXPECT_GT(f->textWidth(), 3 * one);
    f->setText("a\rb\nc");
    EXPECT_EQ(f->numLines(), 3);
    version = f->version();
    f->setText("a\rb\nc");  // the same text: nothing to lay out again
    EXPECT_EQ(f->version(), version);
}

TEST_F(TextFieldTest, TextFormatsCoverTheirRangeUntilTheTextIsReplaced) {
    auto f = std::make_shared<TextField>();
    f->setType(TextFieldType::Input);
    f->setSize(12);
    f->setText("가나다라");
    double plain = f->textHeight();
    TextFormat big;
    big.size = 36;
    f->setTextFormat(big, 1, 99);  // clamped to the text
    ASSERT_EQ(f->textRuns().size(), 1u);
    EXPECT_EQ(f->textRuns()[0].begin, 1);
    // Positions count characters, not bytes: the four syllables take twelve bytes in UTF-8, yet 99
    // comes down to 4.
    EXPECT_EQ(f->textRuns()[0].end, 4);
    EXPECT_GT(f->textHeight(), 2 * plain);

    f->setTextFormat(TextFormat{}, 0, 2);  // sets nothing: no run
    f->setTextFormat(big, 3, 3);           // covers nothing: no run
    EXPECT_EQ(f->textRuns().size(), 1u);

    // Equal text may skip a new layout only while there are no runs; here the run must go, so a
    // shortcut on equal text has to look at the runs too.
    f->setText("가나다라");  // the same text set again still takes the field's own style
    EXPECT_TRUE(f->textRuns().empty());
    EXPECT_DOUBLE_EQ(f->textHeight(), plain);

    f->setTextFormat(big);  // the whole text
    EXPECT_EQ(f->textRuns()[0].end, 4);
    f->typeText("마");
    EXPECT_TRUE(f->textRuns().empty()) << "typed text takes the field's own style";
}

TEST_F(TextFieldTest, TypingHonoursRestrictMaxCharsAndTheSelection) {
    struct Case {
        const char* what;
        const char* restrict;
        // 0 sets no limit. Otherwise typed text is cut to the room left: with 6 and "12345" in the
        // field, only the first character of "678" goes in.
        int maxChars;
        const char* start;
        int selBegin, selEnd;
        const char* typed;
        const char* result;
        int caret;
    } cases[] = {
        {"plain typing at the caret", "", 0, "ab", 1, 1, "X", "aXb", 2},
        {"digits and comma only", "0-9,", 6, "", 0, 0, "1a2,3b", "12,3", 4},
        {"at most six characters", "0-9,", 6, "12345", 5, 5, "678", "123456", 6},
        {"typing replaces the selection", "", 0, "가나다", 0, 3, "라", "라", 1},
        {"maxChars counts the selection as gone", "", 2, "ab", 0, 2, "xyz", "xy", 2},
        {"a single-line field drops line breaks", "", 0, "", 0, 0, "a\rb", "ab", 2},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto f = inputField();
        f->setRestrict(c.restrict);
        f->setMaxChars(c.maxChars);
        f->setText(c.start);
        // Setting the text moves the caret to its end, so the selection has to be set afterwards.
        f->setSelection(c.selBegin, c.selEnd);
        f->typeText(c.typed);
        EXPECT_EQ(f->text(), c.result);
        EXPECT_EQ(f->caretIndex(), c.caret);
    }
}

TEST_F(TextFieldTest, EditingKeysWorkOnCharactersNotBytes) {
    auto f = inputField();
    int changes = 0;
    f->addEventListener(Event::CHANGE, [&](Event&) { ++changes; });
    f->setText("주산수업");
    f->setSelection(4, 4);
    f->typeBackspace();
    EXPECT_EQ(f->text(), "주산수");
    // The caret stands at 3 after the backspace, so two steps back put it at 1 and delete takes
    // the second syllable.
    f->moveCaret(-2);
    f->typeDelete();
    EXPECT_EQ(f->text(), "주수");
    f->setSelection(0, 0);
    f->typeBackspace();  // nothing before the caret: no change
    // The backspace and the delete each sent one change event; setText sent none, though the
    // listener was already there.
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(f->length(), 2);
    f->setText("12");  // text put in by code: typing goes on after it
    f->typeText("3");
    EXPECT_EQ(f->text(), "123");
}

TEST_F(TextFieldTest, DynamicFieldsCannotBeTypedIntoAndPasswordsShowBullets) {
    auto f = std::make_shared<TextField>();
    f->setText("abc");
    f->typeText("x");
    f->typeBackspace();
    EXPECT_EQ(f->text(), "abc");
    f->setDisplayAsPassword(true);
    EXPECT_EQ(f->displayText(), "\u2022\u2022\u2022");
    EXPECT_EQ(f->text(), "abc");
}

}  // namespace
}  // namespace tq
