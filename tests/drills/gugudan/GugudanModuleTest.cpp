// The times-table drill opened from its catalog item on the times-table book page, played as a
// pupil plays it, with the score arriving at the stand-in.
#include <gtest/gtest.h>

#include "platform/display/MovieClip.h"
#include "platform/module/ModuleCode.h"
#include "tests/drills/DrillShell.h"

namespace {

// Plays the drill through its visible fields. The draw is random, so the helpers read the problem
// on show and work out the answer from it instead of expecting fixed numbers.
class GugudanDrill : public DrillTest {
public:
    GugudanDrill() : DrillTest("linkBtn_0_0") {}

    template <class F>
    bool until(F done, double limit) {
        for (double t = 0; t < limit; t += 20) {
            if (done()) return true;
            h->advance(20);
        }
        return done();
    }
    // std::stoi throws on an empty field, so this suits only fields that hold a number. Course 4,
    // whose blank moves about, reads its texts directly.
    int number(const std::string& path) { return std::stoi(text(P + path)); }
    // Needs the menu on show. Buttons count from 0, so table 2 is laver0 and course 1 is type0;
    // table 10 presses laver8, the one after the 9 table's.
    void start(int table, int course) {
        click(P + "menu.laver" + std::to_string(table - 2));
        click(P + "menu.type" + std::to_string(course - 1));
        click(P + "menu.next");
        click(P + "check.next");
        h->advance(20);
    }
    // A failed ASSERT leaves only this helper; the calling test runs on.
    void enter() {
        ASSERT_TRUE(h->key("ENTER"));
        h->advance(0);
    }
    // Types the right answer of the problem on show; with leadingZero a 0 goes before it.
    void answer(int course, bool leadingZero = false) {
        const std::string v = P + "game.type" + std::to_string(course) + ".";
        const std::string z = leadingZero ? "0" : "";
        // The product is taken from the text after the last "= " in da. With 2 in Text1 and a da
        // ending in "= 14", the entries are 7 and 14, or 014 with the leading zero.
        if (course == 1) {
            const int a = number("game.type1.Text1");
            const std::string da = text(v + "da");
            const int product = std::stoi(da.substr(da.rfind("= ") + 2));
            type(v + "Text2", std::to_string(product / a));
            type(v + "Text3", z + std::to_string(product));
        } else if (course == 3) {
            type(v + "Text3", z + std::to_string(number("game.type3.Text1") * number("game.type3.Text2")));
        } else if (course == 4) {
            // One of the three numbers is blank and is worked out from the other two: 7, blank, 42
            // gives 42 / 7 = 6.
            const std::string t1 = text(v + "Text1"), t2 = text(v + "Text2"), t3 = text(v + "Text3");
            if (t1.empty()) type(v + "Text1", z + std::to_string(std::stoi(t3) / std::stoi(t2)));
            else if (t2.empty()) type(v + "Text2", z + std::to_string(std::stoi(t3) / std::stoi(t1)));
            else type(v + "Text3", z + std::to_string(std::stoi(t1) * std::stoi(t2)));
        } else {
            // Dividend 25 and divisor 7 give quotient 3 and remainder 4. The remainder is typed
            // only while its field is shown.
            const int dividend = number("game.type5.Text1"), divisor = number("game.type5.Text2");
            type(v + "Text3", std::to_string(dividend / divisor));
            if (shown(v + "Text4")) type(v + "Text4", std::to_string(dividend % divisor));
        }
    }
    tq::TextField* focused() { return dynamic_cast<tq::TextField*>(h->stage().focus()); }
    // Returns 0 when no such clip exists, which no check for frame 1 or 2 can mistake for a match.
    int frameOf(const std::string& path) {
        auto clip = h->find<tq::MovieClip>(P + path, shell.root.get());
        return clip ? clip->currentFrame() : 0;
    }
};

// Choices made on the menu are followed to the check view and back, to see that each course keeps
// its own tempo and its own labels.
TEST_F(GugudanDrill, OpensOnTheMenuAndMirrorsTheChoiceOnTheCheckView) {
    shot("gugudan-menu");
    EXPECT_EQ(text(P + "menu.laver0.txt"), "2단");
    EXPECT_EQ(text(P + "menu.type0.txt"), "1 과정");
    EXPECT_FALSE(shown(P + "menu.t0"));
    EXPECT_EQ(text(P + "menu.t1"), "제한시간");
    click(P + "menu.laver5");
    click(P + "menu.type2");
    EXPECT_EQ(text(P + "menu.title"), "3과정");
    EXPECT_EQ(text(P + "menu.b00.txt"), "1단계");
    // Tempo 3 in course 3 stays course 3's; course 2 keeps its own "2단계".
    click(P + "menu.b02");
    click(P + "menu.type1");
    EXPECT_EQ(text(P + "menu.t1"), "반복회수");
    click(P + "menu.type2");
    click(P + "menu.next");
    shot("gugudan-check");
    EXPECT_EQ(text(P + "check.laver0.txt"), "7단");
    EXPECT_EQ(text(P + "check.b00.txt"), "3단계");
    EXPECT_EQ(text(P + "check.help"), "구구단 연습하기");
    click(P + "check.prev");
    click(P + "menu.type4");
    // The menu breaks this help text over two lines; the check view shows the same text on one
    // line, with a space for the break.
    EXPECT_EQ(text(P + "menu.help"), "나눗셈 학습\n(몫과 나머지)");
    click(P + "menu.next");
    EXPECT_EQ(text(P + "check.help"), "나눗셈 학습 (몫과 나머지)");
    EXPECT_EQ(text(P + "check.b00.txt"), "-");
    // The row course 5 does not offer is put away, title and all; the others stay.
    EXPECT_FALSE(shown(P + "check.b00"));
    EXPECT_FALSE(shown(P + "check.t0"));
    EXPECT_TRUE(shown(P + "check.b10"));
    EXPECT_TRUE(shown(P + "check.t1"));
}

// One wrong try comes before the twenty right answers. The full score at the end shows that a
// corrected try costs nothing.
TEST_F(GugudanDrill, CourseOneAnsweredInFullScoresAHundredAndPostsIt) {
    start(2, 1);
    shot("gugudan-course1");
    EXPECT_EQ(text(P + "game.title"), "곱셈 등식");
    EXPECT_EQ(text(P + "game.type1.title"), "2단 구구단 제한시간 3분 20문제");
    // A wrong product: both entries are emptied 500 ms later, the multiplier focused.
    const int a = number("game.type1.Text1");
    // A single digit in the multiplier field is enough to pass the focus on to the product field.
    type(P + "game.type1.Text2", "1");
    EXPECT_EQ(focused(), h->find(P + "game.type1.Text3", shell.root.get()).get());
    // No product of the 2 table reaches 99, so this is wrong whichever problem was drawn.
    type(P + "game.type1.Text3", "99");
    enter();
    EXPECT_GT(tq::Mixer::get().playingCount(), 0u);
    h->advance(520);
    EXPECT_EQ(text(P + "game.type1.Text2"), "");
    EXPECT_EQ(focused(), h->find(P + "game.type1.Text2", shell.root.get()).get());
    // The same factor and the same number show that the problem is repeated, not replaced by a new
    // one.
    EXPECT_EQ(number("game.type1.Text1"), a);
    EXPECT_EQ(text(P + "game.type1.num"), "1");
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(text(P + "game.type1.num"), std::to_string(i + 1));
        // The fourth answer carries the leading zero; its mark is o3 on the end view, since marks
        // count from 0.
        answer(1, i == 3);
        enter();
        h->advance(520);
    }
    ASSERT_TRUE(arrived(1));
    shot("gugudan-end");
    EXPECT_EQ(text(P + "end.fen"), "100");
    EXPECT_EQ(text(P + "end.nums"), "20");
    EXPECT_EQ(text(P + "end.alls"), "20");
    EXPECT_EQ(text(P + "end.o3"), "O");  // accepted with a leading zero
    EXPECT_NE(text(P + "end.l0").find(" , "), std::string::npos);
    const auto s = scores().back();
    EXPECT_EQ(s["member_id"], "demo");
    EXPECT_EQ(s["ps_div"], "1008");
    EXPECT_EQ(s["ps_laver"], "2");
    EXPECT_EQ(s["ps_type"], "1");
    EXPECT_EQ(s["ps_all"], "20");
    EXPECT_EQ(s["ps_speed"], "0");
    EXPECT_EQ(s["ps_score"], "100");
    EXPECT_EQ(s["ps_minute"], "0");
    click(P + "end.prev");
    ASSERT_FALSE(opened.empty());
    EXPECT_NE(opened.back().find("/mypage.htm?mode=SCORE&ps_div=all&id=demo&no=1001"), std::string::npos);
    // Again: the check view keeps the settings and a new run begins.
    click(P + "end.next");
    click(P + "check.next");
    EXPECT_EQ(text(P + "game.type1.num"), "1");
    // Closed after a game as after a menu: the drill's code and its voice module's are closed.
    click("cntt_frm.close_btn");
    h->advance(100);
    // Both modules must be gone by now, 100 ms after the close button.
    EXPECT_EQ(tq::ModuleCode::openCount(), 0u);
}

// Each case answers some problems, then lets the clock run out. The unanswered ones count as
// wrong, and the score still goes out.
TEST_F(GugudanDrill, TheTimeLimitEndsARunWithTheProblemsLeftMarkedWrong) {
    // Course, its limit, and how many are answered before the time runs out.
    struct Case {
        int course, table;
        const char* time;
        int answered;
    };
    for (const Case c : {Case{3, 7, "2분 00초", 3}, Case{4, 10, "2분 00초", 4}, Case{5, 9, "3분 00초", 12}}) {
        SCOPED_TRACE(c.course);
        // The first case starts on the menu. Later ones start on the previous run's end view, and
        // ESCAPE brings back the menu that start() clicks on.
        if (c.course != 3) {
            h->key("ESCAPE");
            h->advance(0);
        }
        start(c.table, c.course);
        shot("gugudan-course" + std::to_string(c.course));
        // Quotient alone: the instruction asks for it and no "…" waits for a remainder.
        if (c.course == 5) {
            EXPECT_EQ(frameOf("game.type5.ask"), 1);
            EXPECT_EQ(frameOf("game.type5.bg"), 1);
        }
        // Courses 3 and 5 first get a 0, which is never right there, and must stay on the same
        // number. Course 4 skips the wrong try and gives its second answer a leading zero.
        for (int i = 0; i < c.answered; ++i) {
            // One wrong try first: the problem stays.
            if (c.course == 5) type(P + "game.type5.Text3", "0");
            else if (c.course == 3) type(P + "game.type3.Text3", "0");
            if (c.course != 4) {
                enter();
                h->advance(520);
                EXPECT_EQ(text(P + "game.type" + std::to_string(c.course) + ".num"), std::to_string(i + 1));
            }
            answer(c.course, c.course == 4 && i == 1);
            enter();
            h->advance(520);
        }
        // Twelve answers bring up problem 13, past the tenth, so the remainder field and the
        // second frames must be showing.
        if (c.course == 5) {
            EXPECT_TRUE(shown(P + "game.type5.Text4"));
            EXPECT_EQ(frameOf("game.type5.ask"), 2);
            EXPECT_EQ(frameOf("game.type5.bg"), 2);
            shot("gugudan-course5-remainder");
        }
        // Scores pile up over the cases, so each one waits for one more than it found.
        const std::size_t before = scores().size();
        // 200 s outlasts the longest limit here, 3 minutes.
        h->advance(200000);
        ASSERT_TRUE(arrived(before + 1));
        EXPECT_EQ(text(P + "end.times"), c.time);
        EXPECT_EQ(text(P + "end.nums"), std::to_string(c.answered));
        // Twenty problems share 100 points, 5 each: 12 answered give 60.
        EXPECT_EQ(text(P + "end.fen"), std::to_string(5 * c.answered));
        // Marks count from 0, so the index equal to the number answered is the first problem left
        // over: after 3 answers, o3 is "X" and m3 is empty.
        EXPECT_EQ(text(P + "end.o" + std::to_string(c.answered)), "X");
        EXPECT_EQ(text(P + "end.m" + std::to_string(c.answered)), "");
        EXPECT_EQ(scores().back()["ps_score"], std::to_string(5 * c.answered));
        EXPECT_EQ(scores().back()["ps_speed"], c.course == 3 ? "2" : "0");
    }
}

// The line highlighted at each moment of a recital, against voice99's line lengths.
TEST_F(GugudanDrill, TheListeningCourseHighlightsEachLineAsItIsSpoken) {
    // All three tempos run in one shell, so each pass has to end back on the menu.
    for (int tempo = 1; tempo <= 3; ++tempo) {
        SCOPED_TRACE(tempo);
        click(P + "menu.laver5");
        click(P + "menu.type1");
        click(P + "menu.b0" + std::to_string(tempo - 1));
        click(P + "menu.next");
        EXPECT_EQ(text(P + "check.help"), "구구단 듣고 외우기");
        click(P + "check.next");
        const double line = tempo == 1 ? 1750 : tempo == 2 ? 1500 : 1250;
        const std::string v = P + "game.type2.";
        EXPECT_FALSE(shown(P + "game.next"));
        EXPECT_EQ(text(v + "title"), "7");
        EXPECT_EQ(text(v + "num"), std::to_string(tempo));
        // Hides the fixture's frameOf and looks up the recital's line clips by number.
        auto frameOf = [&](int k) {
            auto clip = h->find<tq::MovieClip>(v + "l" + std::to_string(k), shell.root.get());
            return clip ? clip->currentFrame() : 0;
        };
        double t = 0;
        // Takes moments measured from the start of the recital and advances by the difference, so
        // calls must come in rising order.
        auto at = [&](double when) {
            h->advance(when - t);
            t = when;
        };
        // The first line starts at 1000 ms; just before that no line may be highlighted.
        at(900);
        for (int k = 1; k <= 9; ++k) EXPECT_EQ(frameOf(k), 1);
        for (int k = 1; k <= 9; ++k) {
            // Looks at the middle of each line, with 100 ms between lines. At tempo 1 the second
            // line is checked at 1000 + 1850 + 875 = 3725 ms.
            at(1000 + (k - 1) * (line + 100) + line / 2);
            EXPECT_EQ(frameOf(k), 2) << "line " << k;
            if (k > 1) {
                EXPECT_EQ(frameOf(k - 1), 1);
            }
        }
        if (tempo == 2) shot("gugudan-course2");
        // 600 ms after the last line and its gap, the highlight must be off everywhere.
        at(1000 + 9 * (line + 100) + 600);
        for (int k = 1; k <= 9; ++k) EXPECT_EQ(frameOf(k), 1);
        click(v + "prev");
        EXPECT_TRUE(shown(P + "menu"));
    }
}

// The 200 s after closing go past course 3's two-minute limit, so a clock still running would end
// the run and post a score.
TEST_F(GugudanDrill, ClosingDuringARunStopsItAndSendsNothing) {
    start(3, 3);
    h->advance(1000);
    click("cntt_frm.close_btn");
    h->advance(200000);
    EXPECT_TRUE(scores().empty());
    EXPECT_TRUE(shown("subPage_frm.subGugudan_frm"));
}

}  // namespace
