#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/render/Image.h"
#include "tests/shell/ShellHarness.h"

namespace {

// The shell used with the keyboard alone, against the stand-in.
class Keyboard : public ShellTest {
public:
    void SetUp() override {
        ShellTest::SetUp();
        standIn = std::make_unique<LiveStandIn>(dir / "standin");
        startShell(standIn->address());
    }
    void TearDown() override {
        // The base is torn down while the service still exists, the reverse of the order in
        // SetUp().
        ShellTest::TearDown();
        standIn.reset();
    }
    void key(const std::string& name, int times = 1) {
        // A failed ASSERT returns from this helper alone; the calling test goes on.
        for (int i = 0; i < times; ++i) ASSERT_TRUE(h->key(name)) << h->message();
    }
    // The focused object's path of names below the shell's root ("" for none).
    std::string focused() {
        // Built from the focused object upwards, each parent's name put in front: login_btn inside
        // login_frm gives "login_frm.login_btn". The root's own name is left out.
        std::string path;
        for (const tq::DisplayObject* o = h->stage().focus(); o && o != shell.root.get(); o = o->parent())
            path = o->name() + (path.empty() ? "" : "." + path);
        return path;
    }
    // Login by keys: the focus starts in the id field.
    void logIn(const std::string& pw = "abacus1") {
        h->stage().textInput("demo");
        key("TAB");
        h->stage().textInput(pw);
        key("TAB");
        // Enter acts on whatever has the focus, so a changed tab order is caught here and not as a
        // login that never happens.
        ASSERT_EQ(focused(), "login_frm.login_btn");
        key("ENTER");
        ASSERT_TRUE(repliesIn());
        h->advance(100);
    }
    std::unique_ptr<LiveStandIn> standIn;
};

std::vector<std::string> under(const std::string& prefix, const std::vector<std::string>& names) {
    std::vector<std::string> paths;
    for (const auto& n : names) paths.push_back(prefix + n);
    return paths;
}

TEST_F(Keyboard, TabWalksEachScreensFieldsAndButtonsInOrder) {
    struct Screen {
        const char* name;
        std::function<void(Keyboard&)> reach;
        std::vector<std::string> stops;
    };
    const auto books = [](Keyboard& t) {
        t.logIn();
        t.click("welcome_frm.study_btn");
    };
    // The stops of the book list in walking order: seven unju tiles, seven sunju, one gugu and one
    // hosan, then the two buttons outside the list, 18 in all.
    std::vector<std::string> tiles;
    for (int i = 0; i < 7; ++i) tiles.push_back("bookLst_mc.unju_" + std::to_string(i));
    for (int i = 0; i < 7; ++i) tiles.push_back("bookLst_mc.sunju_" + std::to_string(i));
    tiles.insert(tiles.end(), {"bookLst_mc.gugu_0", "bookLst_mc.hosan_0", "score_btn", "close_btn"});
    const Screen screens[] = {
        {"login", [](Keyboard&) {}, under("login_frm.", {"id_txt", "pw_txt", "login_btn"})},
        {"welcome", [](Keyboard& t) { t.logIn(); }, under("welcome_frm.", {"study_btn", "score_btn", "logout_btn"})},
        {"book list", books, under("intro_frm.", tiles)},
        {"book page", [&](Keyboard& t) { books(t); t.click("intro_frm.bookLst_mc.hosan_0"); },
         under("subPage_frm.", {"subHosan_frm.linkBtn_0_0", "subHosan_frm.linkBtn_0_1", "subHosan_frm.linkBtn_0_2",
                                "subHosan_frm.linkBtn_0_3", "subHosan_frm.linkBtn_1_0", "close_btn"})},
    };
    for (const auto& s : screens) {
        SCOPED_TRACE(s.name);
        stopShell();
        startShell(standIn->address());
        s.reach(*this);
        // Without this the login screen would start in its id field, and the first TAB would land
        // on the second stop.
        h->stage().setFocus(nullptr);
        std::vector<std::string> walked;
        // One press more than there are stops: the three of the login screen take four TABs, the
        // last of which has to come round to id_txt.
        for (size_t i = 0; i <= s.stops.size(); ++i) {
            key("TAB");
            walked.push_back(focused());
        }
        std::vector<std::string> expected = s.stops;
        expected.push_back(s.stops.front());  // round to the first
        EXPECT_EQ(walked, expected);
        key("SHIFT+TAB");
        EXPECT_EQ(focused(), s.stops.back()) << "shift+tab goes back, round from the first to the last";
    }
}

TEST_F(Keyboard, FromLoginToAnOpenedDrillWithKeysOnly) {
    EXPECT_EQ(focused(), "login_frm.id_txt");
    logIn();
    ASSERT_EQ(area(), "welcome_frm");
    EXPECT_EQ(focused(), "") << "the login screen's controls gave up the focus as it went";

    key("TAB");
    EXPECT_EQ(focused(), "welcome_frm.study_btn");
    key("ENTER");
    ASSERT_EQ(area(), "intro_frm");

    key("SHIFT+TAB", 3);  // the close and score buttons, then the last tile
    EXPECT_EQ(focused(), "intro_frm.bookLst_mc.hosan_0");
    key("ENTER");
    ASSERT_EQ(area(), "subPage_frm");
    ASSERT_TRUE(shown("subPage_frm.subHosan_frm"));

    // With nothing focused, going back starts at the end of the order: close_btn first, then
    // linkBtn_1_0.
    key("SHIFT+TAB", 2);
    EXPECT_EQ(focused(), "subPage_frm.subHosan_frm.linkBtn_1_0");
    key("ENTER");
    h->advance(2500);
    ASSERT_EQ(area(), "cntt_frm");
    ASSERT_TRUE(shown("cntt_frm.holder_mc.loader.practice.menu")) << "the flashed-numbers drill is up";
    EXPECT_EQ(traced("MainActivity.onPopSubPageSelected.0"), 1);

    // While the drill is up the shell takes no keys: its controls are not walked to, and
    // Enter goes to the drill, not to the item button that launched it.
    for (const char* k : {"TAB", "SHIFT+TAB", "ENTER", "ENTER"}) {
        key(k);
        h->advance(300);
        const std::string f = focused();
        // rfind() from position 0 can match at the start alone, so this is a prefix test: the
        // focus is nowhere or inside the drill.
        EXPECT_TRUE(f.empty() || f.rfind("cntt_frm.holder_mc.", 0) == 0) << k << ": " << f;
    }
    // The same count as before the loop, so neither Enter pressed the item button again.
    EXPECT_EQ(traced("MainActivity.onPopSubPageSelected.0"), 1);
    EXPECT_EQ(area(), "cntt_frm");
    EXPECT_TRUE(h->find("cntt_frm.holder_mc.loader.practice.game", shell.root.get()))
        << "the drill took both Enters, menu to check to game: " << h->message();
}

TEST_F(Keyboard, AKeyedLoginHandsTheFocusOnAsTheScreenChanges) {
    logIn("wrong");
    ASSERT_TRUE(shown("login_frm.alert_mc"));
    EXPECT_EQ(focused(), "login_frm.alert_mc.ok_btn") << "the alert covers the screen and takes Enter";
    key("ENTER");
    EXPECT_FALSE(shown("login_frm.alert_mc"));
    EXPECT_EQ(focused(), "login_frm.id_txt");
    EXPECT_EQ(text("login_frm.id_txt"), "demo") << "the typed texts stay";
    EXPECT_EQ(text("login_frm.pw_txt"), "wrong");

    // The login button goes out of sight while the request is out: its focus passes to the
    // password field, where Enter still answers.
    key("TAB", 2);
    ASSERT_EQ(focused(), "login_frm.login_btn");
    key("ENTER");
    // Checked before repliesIn(), while the request is still out: the reply brings up the alert,
    // which takes the focus again.
    EXPECT_FALSE(shown("login_frm.login_btn"));
    EXPECT_EQ(focused(), "login_frm.pw_txt");
    ASSERT_TRUE(repliesIn());
    h->advance(100);
    EXPECT_EQ(focused(), "login_frm.alert_mc.ok_btn");
}

TEST_F(Keyboard, ARingMarksTheFocusedControl) {
    // Dark on the ring's line just left of the control, the screen's own colour there without it.
    const auto ringAt = [&](const std::string& path) {
        // The bounds are taken in stage coordinates and then used directly as pixel positions, so
        // the screenshot has to hold one pixel for each stage unit.
        const auto r = at(path)->getBounds(&h->stage());
        const tq::Image shot = h->app().screenshot(1);
        const std::uint32_t p = shot.pixel(static_cast<int>(r.x - tq::Stage::RING_GAP),
                                           static_cast<int>(r.y + r.height / 2));
        const int r8 = (p >> 16) & 0xFF, g8 = (p >> 8) & 0xFF, b8 = p & 0xFF;
        // A range of dark blues passes rather than one exact colour: 40, 60, 110 counts as the
        // ring, while white fails at once, its red of 255 not being below 80.
        return r8 < 80 && g8 < 90 && b8 > 70 && b8 < 160;
    };
    EXPECT_TRUE(ringAt("login_frm.id_txt")) << "the id field has the focus at start";
    EXPECT_FALSE(ringAt("login_frm.pw_txt"));
    key("TAB", 2);
    EXPECT_TRUE(ringAt("login_frm.login_btn"));
    EXPECT_FALSE(ringAt("login_frm.id_txt"));

    key("TAB");  // round to the id field
    // The typing goes to the focused field, which is why the focus was brought round first.
    logIn();
    EXPECT_FALSE(ringAt("welcome_frm.study_btn")) << "no ring before a key moves the focus";
    key("TAB");
    EXPECT_TRUE(ringAt("welcome_frm.study_btn"));
}

}  // namespace
