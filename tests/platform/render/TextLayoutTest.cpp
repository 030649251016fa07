#include <gtest/gtest.h>

#include "platform/render/Fonts.h"
#include "platform/render/TextLayout.h"

#include <pango/pango.h>

namespace tq {
namespace {

TEST(TextLayout, UsesOnlyTheProjectsFontsFromItsOwnConfigFile) {
    EXPECT_NE(render::fontConfigFile().find("share/fonts/fonts.conf"), std::string::npos);
    // A family the machine may have but our file does not list falls back to Nanum.
    PangoFontDescription* wanted = pango_font_description_from_string("DejaVu Sans 20px");
    PangoFont* font = pango_context_load_font(render::textContext(), wanted);
    ASSERT_NE(font, nullptr);
    PangoFontDescription* got = pango_font_describe(font);
    EXPECT_STREQ(pango_font_description_get_family(got), "NanumGothic");
    pango_font_description_free(got);
    pango_font_description_free(wanted);
    g_object_unref(font);
}

TEST(TextLayout, MeasuresKoreanTextByFontSize) {
    TextStyle style;
    style.size = 20;
    TextMetrics small = measureText("안녕하세요", style, 0);
    style.size = 40;
    TextMetrics large = measureText("안녕하세요", style, 0);
    EXPECT_EQ(small.lines, 1);
    EXPECT_GT(small.width, 5 * 15.0);  // five full-width syllables
    EXPECT_NEAR(large.width, 2 * small.width, 2.0);
    EXPECT_NEAR(large.height, 2 * small.height, 2.0);
}

TEST(TextLayout, WrapsOnlyWhenWordWrapIsOnAndAWidthIsGiven) {
    TextStyle style;
    style.size = 20;
    const std::string text = "주산 수업 시작 합니다 오늘도 열심히";
    TextMetrics one = measureText(text, style, 100);
    EXPECT_EQ(one.lines, 1);
    style.wordWrap = true;
    style.multiline = true;
    TextMetrics wrapped = measureText(text, style, 100);
    EXPECT_GT(wrapped.lines, 1);
    EXPECT_LE(wrapped.width, 100.0);
    EXPECT_EQ(measureText(text, style, 0).lines, 1);
}

TEST(TextLayout, CountsLineBreaksAndToleratesBrokenUtf8) {
    TextStyle style;
    EXPECT_EQ(measureText("하나\n둘\n셋", style, 0).lines, 3);
    EXPECT_EQ(measureText("", style, 0).lines, 0);
    const std::string cut = std::string("가나").substr(0, 4);  // second syllable cut short
    EXPECT_EQ(measureText(cut, style, 0).lines, 1);
}

TEST(TextLayout, WrapsKoreanBetweenWordsNotSyllables) {
    TextStyle style;
    style.size = 20;
    style.wordWrap = true;
    style.multiline = true;
    const double first = measureText("앱을 종료 후", style, 0).width;
    const double withNext = measureText("앱을 종료 후 재가동", style, 0).width;
    // Room for the first three words and part of the fourth: the fourth moves down whole.
    TextMetrics m = measureText("앱을 종료 후 재가동", style, (first + withNext) / 2);
    EXPECT_EQ(m.lines, 2);
    EXPECT_NEAR(m.width, first, 1.0);
    // A word wider than the line still breaks, so nothing runs out of its field.
    TextMetrics narrow = measureText("재가동재가동재가동", style, withNext / 4);
    EXPECT_GT(narrow.lines, 1);
    EXPECT_LE(narrow.width, withNext / 4 + 1);
}

}  // namespace
}  // namespace tq
