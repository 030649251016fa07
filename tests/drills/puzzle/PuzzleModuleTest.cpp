// The arithmetic puzzle opened from its catalog item on the times-table book page: tiles
// dragged onto the blanks as a pupil drags them, games played to the end view, the score at
// the stand-in.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/display/MovieClip.h"
#include "tests/drills/DrillShell.h"

namespace {

const std::string G = P + "game.";

class PuzzleDrill : public DrillTest {
public:
    PuzzleDrill() : DrillTest("linkBtn_1_0") {}

    void start() {
        click(P + "menu.next");
        click(P + "check.next");
        h->advance(20);
    }
    tq::Point centre(const std::string& path) {
        auto o = at(path);
        if (!o) return {};
        const auto b = o->getBounds(&h->stage());
        return {b.x + b.width / 2, b.y + b.height / 2};
    }
    void drag(const std::string& from, tq::Point to) {
        const auto a = centre(from);
        h->drag(a.x, a.y, to.x, to.y);
        h->advance(20);
    }
    std::string tileText(int i) { return text(G + "p" + std::to_string(i) + ".txt"); }
    tq::Point where(const std::string& path) {
        auto o = at(path);
        return o ? tq::Point{o->x(), o->y()} : tq::Point{};
    }
    std::string look(const std::string& path) {
        auto clip = std::dynamic_pointer_cast<tq::MovieClip>(at(path));
        return clip ? clip->currentLabel() : "";
    }
    // The tiles, in the order d0 to d3, that give the four results shown.
    std::vector<int> solution() {
        std::vector<long long> results;
        std::vector<std::string> signs;
        for (int i = 0; i < 4; ++i) {
            results.push_back(std::stoll(text(G + "D" + std::to_string(i) + ".txt")));
            signs.push_back(text(G + "f" + std::to_string(i)));
        }
        auto apply = [](const std::string& s, long long a, long long b, long long& out) {
            if (s == "+") out = a + b;
            else if (s == "－") out = a - b;
            else if (s == "×") out = a * b;
            else if (b != 0 && a % b == 0) out = a / b;
            else return false;
            return true;
        };
        const int pairs[4][2] = {{0, 1}, {2, 3}, {0, 2}, {1, 3}};
        std::vector<int> idx = {0, 1, 2, 3, 4, 5};
        do {
            bool ok = true;
            for (int i = 0; i < 4 && ok; ++i) {
                long long v = 0;
                ok = apply(signs[static_cast<std::size_t>(i)], std::stoll(tileText(idx[static_cast<std::size_t>(pairs[i][0])])),
                           std::stoll(tileText(idx[static_cast<std::size_t>(pairs[i][1])])), v) &&
                     v == results[static_cast<std::size_t>(i)];
            }
            if (ok) return {idx.begin(), idx.begin() + 4};
        } while (std::next_permutation(idx.begin(), idx.end()));
        return {};
    }
};

TEST_F(PuzzleDrill, TheMenuDescribesEachLevelAndTheCheckViewMirrorsTheChoice) {
    shot("puzzle-menu");
    EXPECT_EQ(text(P + "menu.cont_txt"), "0에서 9까지 숫자의 덧셈과 뺄셈. \n혼합셈으로 구성된 셈 퍼즐 학습입니다.");
    click(P + "menu.laver3");
    EXPECT_NE(text(P + "menu.cont_txt").find("한자리 수의 곱셈과 "), std::string::npos);
    h->key("ESCAPE");
    h->advance(0);
    EXPECT_TRUE(shown(P + "menu"));
    h->key("ENTER");
    h->advance(0);
    shot("puzzle-check");
    EXPECT_EQ(text(P + "check.laver0.txt"), "4단계");
    EXPECT_EQ(text(P + "check.time0.txt"), "5분");
    EXPECT_EQ(text(P + "check.all0.txt"), "10문제");
    EXPECT_NE(text(P + "check.help_txt").find("끌어다가"), std::string::npos);
    h->key("ENTER");
    h->advance(20);
    EXPECT_EQ(text(G + "num"), "1");
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(text(G + "D" + std::to_string(i) + ".txt").empty());
    shot("puzzle-game");
}

TEST_F(PuzzleDrill, TilesGoToTheBlankTheyAreDroppedNearAndHomeOnAClick) {
    start();
    const auto home0 = where(G + "p0"), home1 = where(G + "p1");
    // A click on a tile at home leaves it there.
    const auto c0 = centre(G + "p0");
    h->tap(c0.x, c0.y);
    h->advance(20);
    EXPECT_EQ(where(G + "p0").x, home0.x);
    // Dropped on d0 it sits there, green.
    drag(G + "p0", centre(G + "d0"));
    EXPECT_EQ(where(G + "p0").x, where(G + "d0").x);
    EXPECT_EQ(where(G + "p0").y, where(G + "d0").y);
    EXPECT_EQ(look(G + "p0"), "green");
    // Another tile dropped on d0 takes it; the first goes home.
    drag(G + "p1", centre(G + "d0"));
    EXPECT_EQ(where(G + "p1").x, where(G + "d0").x);
    EXPECT_EQ(where(G + "p0").x, home0.x);
    EXPECT_EQ(where(G + "p0").y, home0.y);
    EXPECT_EQ(look(G + "p0"), "sky");
    // Within 60 units of d1 (but off its place) it snaps onto d1.
    auto near = centre(G + "d1");
    drag(G + "p0", {near.x + 25, near.y + 25});
    EXPECT_EQ(where(G + "p0").x, where(G + "d1").x);
    shot("puzzle-placed");
    // A click on a placed tile sends it home and frees its blank.
    const auto placed = centre(G + "p1");
    h->tap(placed.x, placed.y);
    h->advance(20);
    EXPECT_EQ(where(G + "p1").x, home1.x);
    // Dropped far from every blank, it goes home.
    drag(G + "p0", {centre(G + "p1").x, centre(G + "p1").y + 300});
    EXPECT_EQ(look(G + "p0"), "sky");
}

TEST_F(PuzzleDrill, ASolvedPuzzleComesBackAsLeftAndScoresAtTheEnd) {
    start();
    const auto tiles = solution();
    ASSERT_EQ(tiles.size(), 4u);
    std::vector<std::string> numbers;
    for (int b = 0; b < 4; ++b) {
        numbers.push_back(tileText(tiles[static_cast<std::size_t>(b)]));
        drag(G + "p" + std::to_string(tiles[static_cast<std::size_t>(b)]), centre(G + "d" + std::to_string(b)));
    }
    // The previous button on the first puzzle does nothing.
    click(G + "_prev");
    EXPECT_EQ(text(G + "num"), "1");
    h->key("ENTER");
    h->advance(20);
    EXPECT_EQ(text(G + "num"), "2");
    h->key("ESCAPE");
    h->advance(20);
    EXPECT_EQ(text(G + "num"), "1");
    // The same numbers stand on the blanks again.
    for (int b = 0; b < 4; ++b) {
        bool found = false;
        for (int i = 0; i < 6; ++i) {
            const auto d = where(G + "d" + std::to_string(b)), p = where(G + "p" + std::to_string(i));
            if (d.x == p.x && d.y == p.y) found = tileText(i) == numbers[static_cast<std::size_t>(b)];
        }
        EXPECT_TRUE(found) << "blank " << b;
    }
    for (int k = 0; k < 10; ++k) {
        h->key("ENTER");
        h->advance(20);
    }
    ASSERT_TRUE(arrived(1));
    shot("puzzle-end");
    EXPECT_EQ(text(P + "end.o0"), "O");
    EXPECT_EQ(text(P + "end.o1"), "X");
    EXPECT_EQ(text(P + "end.da0.t0"), numbers[0]);
    EXPECT_EQ(text(P + "end.txt0.t3"), numbers[3]);
    EXPECT_EQ(text(P + "end.txt1.t0"), "");
    // Commas stand between values only: an untouched puzzle's entry row shows none.
    EXPECT_TRUE(shown(P + "end.txt0.f0"));
    EXPECT_TRUE(shown(P + "end.da1.f2"));
    EXPECT_FALSE(shown(P + "end.txt1.f0"));
    EXPECT_FALSE(shown(P + "end.txt1.f2"));
    EXPECT_EQ(text(P + "end.fen"), "10");
    EXPECT_EQ(text(P + "end.title"), "1단계 10문제 제한시간 5분");
    const auto s = scores().back();
    EXPECT_EQ(s["ps_div"], "600");
    EXPECT_EQ(s["ps_laver"], "1");
    EXPECT_EQ(s["ps_all"], "10");
    EXPECT_EQ(s["ps_score"], "10");
    EXPECT_EQ(s["ps_speed"], "0");
}

// The font's "－" is a short dash: the field keeps the sign and a drawn bar shows it.
TEST_F(PuzzleDrill, AMinusIsShownByItsBarAndEveryOtherSignByItsField) {
    start();
    int minuses = 0;
    for (int k = 0; k < 10; ++k) {
        for (int i = 0; i < 4; ++i) {
            const std::string n = std::to_string(i);
            const bool minus = text(G + "f" + n) == "－";
            minuses += minus;
            EXPECT_EQ(shown(G + "m" + n), minus) << "puzzle " << k << " sign " << i;
            EXPECT_EQ(at(G + "f" + n)->alpha(), minus ? 0 : 1) << "puzzle " << k << " sign " << i;
        }
        h->key("ENTER");
        h->advance(20);
    }
    EXPECT_GT(minuses, 0);
}

TEST_F(PuzzleDrill, TheLimitEndsTheGameWithoutRecordingThePuzzleOnShow) {
    start();
    const auto tiles = solution();
    ASSERT_EQ(tiles.size(), 4u);
    for (int b = 0; b < 4; ++b)
        drag(G + "p" + std::to_string(tiles[static_cast<std::size_t>(b)]), centre(G + "d" + std::to_string(b)));
    // Mid-placement: the four tiles stand on the blanks, never recorded, when the time runs out.
    h->advance(299000);
    EXPECT_EQ(text(G + "num"), "1");
    h->advance(2000);
    ASSERT_TRUE(arrived(1));
    EXPECT_EQ(text(P + "end.times"), "5분 00초");
    EXPECT_EQ(text(P + "end.o0"), "X");
    EXPECT_EQ(text(P + "end.txt0.t0"), "");
    EXPECT_EQ(text(P + "end.fen"), "0");
    // Again: the check view keeps the level and a new game starts.
    h->key("ENTER");
    h->advance(0);
    h->key("ENTER");
    h->advance(20);
    EXPECT_EQ(text(G + "num"), "1");
    click("cntt_frm.close_btn");
    h->advance(400000);
    EXPECT_EQ(scores().size(), 1u);
}

}  // namespace
