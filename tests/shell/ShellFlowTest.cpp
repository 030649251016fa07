#include <gtest/gtest.h>

#include <functional>

#include "job/com/DataMngr.h"
#include "platform/app/KeyCodes.h"
#include "shell/PopIntroVw.h"
#include "shell/PopSubPageVw.h"
#include "tests/shell/ShellHarness.h"

namespace {

class ShellFlow : public ShellTest {
public:
    // The base goes first because it sets the folders and the browser recorder that the shell has
    // to find when it starts.
    void SetUp() override {
        ShellTest::SetUp();
        standIn = std::make_unique<LiveStandIn>(dir / "standin");
        startShell(standIn->address());
    }
    // The base stops the shell first, while the service it was given is still there; only then
    // does the service go.
    void TearDown() override {
        ShellTest::TearDown();
        standIn.reset();
    }
    std::unique_ptr<LiveStandIn> standIn;
};

TEST_F(ShellFlow, StartsOnTheLoginScreen) {
    EXPECT_EQ(area(), "login_frm");
    EXPECT_EQ(root().crntMode, MainActivity::MODE_FULLPACK);
    EXPECT_FALSE(shown("login_frm.alert_mc"));
    EXPECT_FALSE(shown("outbox_mc"));
    EXPECT_EQ(root().outBoxWidth, 1280);
    EXPECT_EQ(root().outBoxHeight, 650);
    EXPECT_EQ(DataMngr::arrBookInfo.size(), 16u);
    EXPECT_TRUE(static_cast<tq::TextField&>(*at("login_frm.pw_txt")).displayAsPassword());
    // Focus is compared by address, so this holds only for the very object found at that path.
    EXPECT_EQ(h->stage().focus(), at("login_frm.id_txt").get());
}

TEST_F(ShellFlow, TabMovesBetweenTheLoginFieldsAndTheTypingFollows) {
    auto& stage = h->stage();
    const auto id = at("login_frm.id_txt"), pw = at("login_frm.pw_txt");
    stage.textInput("demo");
    stage.keyDown(tq::Keys::TAB, 9);
    EXPECT_EQ(stage.focus(), pw.get()) << "the hidden screens' fields are passed over";
    stage.textInput("abacus1");
    stage.keyDown(tq::Keys::TAB, 9);
    EXPECT_EQ(stage.focus(), at("login_frm.login_btn").get()) << "then the login button";
    stage.textInput("x");  // a button takes no typing
    stage.keyDown(tq::Keys::TAB, 9);
    EXPECT_EQ(stage.focus(), id.get()) << "from the last stop back to the first";
    // Going backwards from the id field, the first shift+tab wraps round to the login button and
    // the second reaches the password field.
    stage.keyDown(tq::Keys::TAB, 9, true);
    stage.keyDown(tq::Keys::TAB, 9, true);
    EXPECT_EQ(stage.focus(), pw.get()) << "shift+tab goes backwards";
    // The unchanged "demo" here and "abacus1" below also show that the "x" typed on the button
    // reached neither field.
    EXPECT_EQ(text("login_frm.id_txt"), "demo");
    EXPECT_EQ(static_cast<tq::TextField&>(*pw).text(), "abacus1");
}

// The steps start from the login screen, and area is the exact result expected of area(). Two
// areas showing at once would be joined by "+", as in "intro_frm+subPage_frm", and fail the
// comparison.
struct FlowCase {
    const char* name;
    std::function<void(ShellFlow&)> steps;
    const char* area;
};

TEST_F(ShellFlow, ScreenTransitions) {
    const auto books = [](ShellFlow& t) {
        t.login();
        t.click("welcome_frm.study_btn");
    };
    const FlowCase cases[] = {
        {"login success", [](ShellFlow& t) { t.login(); }, "welcome_frm"},
        {"log out", [](ShellFlow& t) { t.login(); t.click("welcome_frm.logout_btn"); }, "login_frm"},
        {"study", books, "intro_frm"},
        {"a book tile", [&](ShellFlow& t) { books(t); t.click("intro_frm.bookLst_mc.sunju_3"); }, "subPage_frm"},
        {"book list close", [&](ShellFlow& t) { books(t); t.click("intro_frm.close_btn"); }, "login_frm"},
        {"book page close",
         [&](ShellFlow& t) { books(t); t.click("intro_frm.bookLst_mc.hosan_0"); t.click("subPage_frm.close_btn"); },
         "intro_frm"},
        {"background before any module", [&](ShellFlow& t) { books(t); t.h->deactivate(); t.h->activate(); }, "intro_frm"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new shell, so no screen state passes from one to the next. The first
        // pass also discards the shell that SetUp started; the service keeps running throughout.
        stopShell();
        startShell(standIn->address());
        c.steps(*this);
        EXPECT_EQ(area(), c.area);
    }
}

TEST_F(ShellFlow, LoggingOutKeepsThePupilAndTheCatalog) {
    login();
    // The catalog holds pointers, so the comparison after logging out asks for the same book
    // object, not merely for equal contents.
    auto catalog = DataMngr::arrBookInfo[0];
    click("welcome_frm.logout_btn");
    EXPECT_EQ(UserInfo::name, "김하늘");
    EXPECT_EQ(DataMngr::arrBookInfo[0], catalog);
    EXPECT_EQ(text("login_frm.id_txt"), "");
    EXPECT_EQ(text("login_frm.pw_txt"), "");

    login("demo2", "abacus2");
    EXPECT_EQ(text("welcome_frm.name_txt"), "이바다");
    EXPECT_EQ(UserInfo::no, "1002");
}

TEST_F(ShellFlow, BookListCloseRebuildsTheCatalogAndEmptiesTheLogin) {
    login();
    click("welcome_frm.study_btn");
    auto catalog = DataMngr::arrBookInfo[0];
    // Closing the book list also ends on the login screen, but unlike logging out it replaces the
    // book objects while their number stays 16.
    click("intro_frm.close_btn");
    EXPECT_NE(DataMngr::arrBookInfo[0], catalog);
    EXPECT_EQ(DataMngr::arrBookInfo.size(), 16u);
    EXPECT_EQ(text("login_frm.id_txt"), "");
    EXPECT_EQ(text("login_frm.pw_txt"), "");
    EXPECT_FALSE(shown("login_frm.alert_mc"));
    EXPECT_TRUE(shown("login_frm.login_btn"));
}

TEST_F(ShellFlow, BookPagesShowTheirBookAndLayout) {
    login();
    click("welcome_frm.study_btn");
    struct Page {
        const char* tile;
        const char* frame;
        const char* title;
        const char* lesson0;
    };
    // A null title means that no title is checked for that layout.
    const Page pages[] = {
        {"unju_0", "subBasic_frm", "기본 운주법 : 주판셈의 기본원리", "주판의 명칭 및 구조"},
        {"unju_1", "subLesson_t1_frm", "기본 운주법 : 1단계 학습", "기초 1단계 학습"},
        {"sunju_6", "subLesson_t2_frm", "선주법 : 6단계 학습", "기초 6단계 학습"},
        {"gugu_0", "subGugudan_frm", nullptr, "구구단"},
        {"hosan_0", "subHosan_frm", nullptr, "호      산"},
    };
    for (const auto& p : pages) {
        SCOPED_TRACE(p.tile);
        click(std::string("intro_frm.bookLst_mc.") + p.tile);
        const std::string frame = std::string("subPage_frm.") + p.frame;
        EXPECT_TRUE(shown(frame));
        int framesShown = 0;
        // shown() adds 1 for a visible frame, so a total of 1 proves that the layout of the page
        // opened before was hidden again.
        for (const char* f : {"subBasic_frm", "subLesson_t1_frm", "subLesson_t2_frm", "subHosan_frm", "subGugudan_frm"})
            framesShown += shown(std::string("subPage_frm.") + f);
        EXPECT_EQ(framesShown, 1);
        if (p.title) {
            EXPECT_EQ(text(frame + ".titleTxt"), p.title);
        }
        EXPECT_EQ(text(frame + ".lssnTxt_0"), p.lesson0);
        // Back to the book list, where the tile of the next round can be clicked.
        click("subPage_frm.close_btn");
    }
    click("intro_frm.bookLst_mc.hosan_0");
    EXPECT_EQ(text("subPage_frm.subHosan_frm.lssnDscrptTxt_1"), "나타나는 숫자를 암산으로 학습하는 방법입니다.\n재미있게 해보세요.");
    click("subPage_frm.close_btn");
    click("intro_frm.bookLst_mc.unju_0");
    EXPECT_EQ(text("subPage_frm.subBasic_frm.playtimeTxt_0_0"), "강의시간 22분 58초");
}

TEST_F(ShellFlow, EveryTileReachesItsBookPage) {
    login();
    click("welcome_frm.study_btn");
    const auto& names = root().popIntroVw->pageNames();
    const std::pair<const char*, const std::string*> series[] = {
        {"unju_", &DataMngr::UNJUBOOK}, {"sunju_", &DataMngr::SUNJUBOOK},
        {"gugu_", &DataMngr::GUGUBOCK}, {"hosan_", &DataMngr::HOSANBOOK}};
    int pages = 0;
    // A tile's name is the series prefix plus the position in that series' page names, so index 3
    // under "sunju_" clicks "sunju_3". The same index then picks the name the opened book must
    // carry.
    for (const auto& [prefix, key] : series) {
        for (size_t i = 0; i < names.at(*key).size(); ++i, ++pages) {
            const std::string tile = prefix + std::to_string(i);
            SCOPED_TRACE(tile);
            click("intro_frm.bookLst_mc." + tile);
            const auto& book = root().popSubPageVw->crntBookInfo();
            // An assertion rather than an expectation, because the lines below dereference the
            // book.
            ASSERT_TRUE(book);
            EXPECT_EQ(book->htmlNm, names.at(*key)[i]);
            EXPECT_TRUE(shown("subPage_frm." + book->frmTp));
            click("subPage_frm.close_btn");
        }
    }
    // Guards against empty name lists, with which the loops would check nothing and still pass.
    EXPECT_EQ(pages, 16);
}

TEST_F(ShellFlow, LecturesOpenTheMoviePageInTheWebMovieMode) {
    login();
    click("welcome_frm.study_btn");
    // The shell starts in MODE_FULLPACK, so the mode has to be changed before the lecture button
    // is clicked.
    root().crntMode = MainActivity::MODE_WEBMOVIE;
    click("intro_frm.bookLst_mc.unju_4");
    click("subPage_frm.subLesson_t2_frm.linkBtn_0_0");
    // Comparing the whole list shows that exactly one page was opened. The empty holder below
    // shows that no module was loaded instead.
    EXPECT_EQ(opened, std::vector<std::string>{standIn->address() +
                                               "/lecture_movies/vimeo_player.html?id=demo&no=1001&v=100000014"});
    EXPECT_EQ(root().holder()->numChildren(), 0);
    EXPECT_EQ(area(), "subPage_frm");
}

TEST_F(ShellFlow, ScoreButtonsOpenThePupilsScorePage) {
    login();
    click("welcome_frm.score_btn");
    click("welcome_frm.study_btn");
    click("intro_frm.score_btn");
    // Both score buttons must lead to this same address, so the recorder holds it twice.
    const std::string page = standIn->address() + "/mypage.htm?mode=SCORE&ps_div=all&id=demo&no=1001";
    EXPECT_EQ(opened, (std::vector<std::string>{page, page}));
    EXPECT_EQ(area(), "intro_frm");
}

struct ItemCase {
    const char* tile;
    const char* button;
    const char* loaded;  // the module path and the launch parameters, as logged
};

TEST_F(ShellFlow, ItemButtonsLaunchTheirItems) {
    login();
    click("welcome_frm.study_btn");
    // The parameters are logged in name order, with the pupil's id and no merged in among the
    // item's own.
    const ItemCase cases[] = {
        {"unju_0", "subBasic_frm.linkBtn_2_1",
         "resource/images/main_office/fla/student_cls0.mod  {id: demo, laver: 1, no: 1001, pc_div: 1100}"},
        {"unju_0", "subBasic_frm.linkBtn_0_0", "extern_resource/lecture_movies/01/000.mod  {id: demo, no: 1001, v: 100000001}"},
        {"sunju_1", "subLesson_t1_frm.linkBtn_1_2",
         "resource/images/main_office/fla/d_7floor_unjubup1.mod  {id: demo, laver: 3, no: 1001, pc_div: 900, type: 1}"},
        {"hosan_0", "subHosan_frm.linkBtn_0_1",
         "resource/images/main_office/fla/hosan_amsan_student.mod  {id: demo, laver: 6, no: 1001, pc_div: 5005, pc_type: 2, type: 3}"},
        {"gugu_0", "subGugudan_frm.linkBtn_1_0", "resource/images/main_office/fla/sam_puzzle_cls_student1.mod  {id: demo, no: 1001, pc_div: 600}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        click(std::string("intro_frm.bookLst_mc.") + c.tile);
        // Clearing here limits the count below to this one click. Without it, opening the page or
        // an earlier case could add matching lines.
        h->clearTrace();
        click(std::string("subPage_frm.") + c.button);
        EXPECT_EQ(traced(std::string("MainActivity.loadModule.1   ") + c.loaded), 1);
        EXPECT_EQ(area(), "subPage_frm");  // the book page stays while the module loads
        click("subPage_frm.close_btn");
    }
    // The launches above logged an id and a no, so these must have gone into separate maps. The
    // catalog survives a logout, and an id left in it would still be there for the next pupil.
    for (const auto& book : DataMngr::arrBookInfo)  // the catalog's maps never gain id or no
        for (const auto& lesson : book->arrLssnInfo)
            for (const auto& item : lesson->arrCntt) EXPECT_FALSE(item->params->contains("id"));
}

TEST_F(ShellFlow, RefillingAPageKeepsOneListenerPerButton) {
    login();
    click("welcome_frm.study_btn");
    // Opens and closes one layout repeatedly so that it is refilled each time. If every fill added
    // a listener without replacing the last, three rounds plus the opening below would make one
    // click count 4 instead of 1.
    for (int i = 0; i < 3; ++i) {
        click("intro_frm.bookLst_mc.unju_2");
        click("subPage_frm.close_btn");
    }
    click("intro_frm.bookLst_mc.unju_4");  // same layout, another book
    h->clearTrace();
    click("subPage_frm.subLesson_t2_frm.linkBtn_1_0");
    EXPECT_EQ(traced("MainActivity.onPopSubPageSelected.0"), 1);
    EXPECT_EQ(traced("student_cls0.mod  {id: demo, laver: 4,"), 1);
}

}  // namespace
