/*
 * Launches a small test module through the shell's loadModule() and checks how it is fitted,
 * placed, given its parameters and ended. The parameters w, h, growAfter and their like set the
 * size the module takes and when, and its trace lines show what reached it. The shell shows
 * cntt_frm once its size check is over, so the tests move virtual time with advance() and look at
 * area(), repeatCnt and the module's bounds at chosen moments. Closing, going to the background
 * and leaving for the book list must each end a loaded module and empty the holder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/io/Folders.h"
#include "platform/module/Loader.h"
#include "shell/CDebug.h"
#include "tests/shell/ShellHarness.h"

namespace {

const std::string kBox = "resource/test/shell/sizebox.mod";

class Launch : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        startShell();
        // Puts the shell into the logged-in state without a login exchange. The id and no set here
        // are the ones the parameter test expects to find in the module.
        UserInfo::id = "p01";
        UserInfo::no = "42";
        root().isLoginDone = true;
        root().drawIntroVw();
    }
    void launch(CnttData::Params params) { root().loadModule(kBox, params); }
    std::shared_ptr<tq::DisplayObject> module() { return root().targetMC; }
};

struct FitCase {
    const char* name;
    CnttData::Params params;
    double width, height, x, y;
};

TEST_F(Launch, FitsTheModuleIntoTheContentBox) {
    // The box is 1280 x 650.
    const FitCase cases[] = {
        {"wide", {{"w", "1600"}, {"h", "600"}}, 1280, 480, 0, 150},
        {"equal proportion", {{"w", "640"}, {"h", "325"}}, 1280, 650, 0, 150},
        {"tall", {{"w", "400"}, {"h", "800"}}, 325, 650, 477.5, 75},
        {"1100 x 900 is fitted at once", {{"w", "1100"}, {"h", "900"}}, 1100.0 * 650 / 900, 650,
         (1280 - 1100.0 * 650 / 900) / 2, 75},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        launch(c.params);
        h->advance(50);
        ASSERT_TRUE(module());
        EXPECT_EQ(area(), "cntt_frm");
        EXPECT_NEAR(module()->width(), c.width, 0.01);
        EXPECT_NEAR(module()->height(), c.height, 0.01);
        EXPECT_NEAR(module()->x(), c.x, 0.01);
        EXPECT_NEAR(module()->y(), c.y, 0.01);
        // Ends this case's module, so that the next one is launched into an empty holder.
        click("cntt_frm.close_btn");
    }
}

TEST_F(Launch, AModuleOfTheDrillsProportionSitsInTheMiddleOfTheStage) {
    // Narrower in proportion than the box, so the height decides: 650 / 768 makes it about 867 x
    // 650, reaching from y 75 to y 725.
    launch({{"w", "1024"}, {"h", "768"}});
    h->advance(50);
    ASSERT_TRUE(module());
    const auto on = module()->getBounds(&h->stage());
    EXPECT_NEAR(on.x + on.width / 2, 1280 / 2.0, 0.5);
    EXPECT_NEAR(on.y + on.height / 2, 800 / 2.0, 0.5);
    EXPECT_NEAR(on.height, 650, 0.01);
}

TEST_F(Launch, AModuleOfTheBoxsProportionFillsTheBoxOnTheStage) {
    launch({{"w", "640"}, {"h", "325"}});
    h->advance(50);
    ASSERT_TRUE(module());
    const auto on = module()->getBounds(&h->stage());
    // Doubled to 1280 x 650, it starts at 150 and so ends exactly on the stage's lower edge, 800.
    EXPECT_NEAR(on.y, 150, 0.01);
    EXPECT_NEAR(on.y + on.height, 800, 0.01);  // not one row below the stage
}

TEST_F(Launch, ASizeJustUnderTheStageIsFittedLaterFromItsSizeThen) {
    // Unlike 1100 x 900, this size is shown first and fitted in a second step. A fit from the size
    // at launch would give a width of 1100 * 650 / 850, about 841, so the 1280 expected below
    // proves that the later size was used.
    launch({{"w", "1100"}, {"h", "850"}, {"growAfter2", "60"}, {"grow2w", "1280"}, {"grow2h", "325"}});
    h->advance(30);
    ASSERT_TRUE(module());
    EXPECT_EQ(area(), "cntt_frm");  // shown at once, unfitted
    EXPECT_DOUBLE_EQ(module()->width(), 1100);
    EXPECT_DOUBLE_EQ(module()->scaleX(), 1);
    h->advance(120);
    // Fitted 100 ms after the check, from the 1280 x 325 it has by then: twice as wide in
    // proportion as the box, so to the box's width at 150 from the top.
    EXPECT_NEAR(module()->width(), 1280, 0.01);
    EXPECT_NEAR(module()->height(), 325, 0.01);
    EXPECT_DOUBLE_EQ(module()->y(), 150);
}

TEST_F(Launch, AnEmptyModuleIsPolledUntilItHasASize) {
    launch({{"growAfter", "3000"}, {"w", "640"}, {"h", "325"}});
    h->advance(2900);
    EXPECT_EQ(area(), "intro_frm");
    // At about 30 ms a check, 2900 ms hold some 96 of them; asking for more than 90 leaves room
    // for the load itself.
    EXPECT_GT(root().repeatCnt, 90);
    h->advance(200);
    EXPECT_EQ(area(), "cntt_frm");
    EXPECT_NEAR(module()->width(), 1280, 0.01);
}

TEST_F(Launch, ANeverSizedModuleIsShownAfterThreeHundredChecks) {
    launch({});
    // 300 checks of 30 ms make 9000 ms, so the book list must still be up at 8900 and the module
    // at 9100.
    h->advance(8900);
    EXPECT_EQ(area(), "intro_frm");
    h->advance(200);
    EXPECT_EQ(root().repeatCnt, 300);
    EXPECT_EQ(area(), "cntt_frm");
    EXPECT_DOUBLE_EQ(module()->scaleX(), 1);  // no fit
    h->advance(1000);
    EXPECT_EQ(root().repeatCnt, 300);
}

TEST_F(Launch, OneSideZeroEndsTheChecksWithoutAFit) {
    // Polling goes on while both sides are zero, so 500 x 0 ends it at the first check. A zero
    // height gives no scale to fit by, and the module stays at 1.
    launch({{"w", "500"}, {"h", "0"}});
    h->advance(50);
    EXPECT_EQ(root().repeatCnt, 1);
    EXPECT_EQ(area(), "cntt_frm");
    EXPECT_DOUBLE_EQ(module()->scaleX(), 1);
}

TEST_F(Launch, ParametersAreACopyWithThePupilAdded) {
    launch({{"w", "10"}, {"h", "10"}, {"id", "someone-else"}, {"no", "0"}, {"pc_div", "900"}});
    h->advance(50);
    // The pupil's id and no replace the "someone-else" and "0" passed in, while the other
    // parameters come through unchanged. They are printed in key order.
    EXPECT_EQ(traced("sizebox: started h=10 id=p01 no=42 pc_div=900 w=10"), 1);
    root().loadModule(kBox, std::nullopt);  // an item without a map gets id and no alone
    h->advance(50);
    EXPECT_EQ(traced("sizebox: started id=p01 no=42"), 1);
}

TEST_F(Launch, AModuleWritesToTheShellsOneDebugChannel) {
    // A header set by the shell shows in the module's line: both write through one instance.
    CDebug::prefixStr("[one channel] ");
    launch({{"w", "10"}, {"h", "10"}});
    h->advance(50);
    // The header stays set until it is changed, so it is cleared for whatever is logged next.
    // Lines already traced keep it.
    CDebug::prefixStr("");
    int lines = 0;
    for (const auto& line : h->trace()) {
        if (line.find("sizebox: through the debug channel") == std::string::npos) continue;
        ++lines;
        EXPECT_TRUE(line.starts_with("[one channel] Seq: ")) << line;
    }
    EXPECT_EQ(lines, 1);
}

TEST_F(Launch, AModuleThatCannotBeOpenedLeavesOneLineSayingWhy) {
    // The pupil sees nothing happen; the log has to say why.
    const std::filesystem::path install = dir / "install";
    std::filesystem::create_directories(install / "resource");
    {
        // The block closes the stream, so the bytes are written out before the module is opened.
        std::ofstream bad(install / "resource" / "bad.mod", std::ios::binary);
        bad << "not an archive";
    }
    // The install folder is shared by the whole process, so it is put back at the end. The checks
    // in between are EXPECTs, which let the test run on to that line even when they fail.
    const std::filesystem::path installed = tq::Folders::install();
    tq::Folders::setInstall(install);
    // A missing file, a path out of the install folder and a file of the wrong kind. In the
    // second, the first ".." cancels "resource" and the next one leaves the folder.
    const struct {
        const char* path;
        const char* why;
    } cases[] = {
        {"resource/none.mod", "not found"},
        {"resource/../../outside.mod", "climbs out"},
        {"resource/bad.mod", "Not a module file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const int before = traced("MainActivity.loadModule.4");
        root().loadModule(c.path, CnttData::Params{});
        h->advance(50);
        EXPECT_FALSE(module());
        // traced() counts over the whole run, so each case has to add one line to the count taken
        // before it.
        EXPECT_EQ(traced("MainActivity.loadModule.4"), before + 1);
        EXPECT_EQ(traced(c.why), 1);
    }
    tq::Folders::setInstall(installed);
}

TEST_F(Launch, ASecondLaunchWhileTheFirstLoadsShowsOnlyTheSecond) {
    launch({{"w", "10"}, {"h", "10"}, {"n", "1"}});
    launch({{"w", "10"}, {"h", "10"}, {"n", "2"}});
    h->advance(100);
    EXPECT_EQ(traced("sizebox: started"), 1);
    // The parameters print in key order, so n stands between id and no with a space on either
    // side, and the pattern cannot match part of another value.
    EXPECT_EQ(traced(" n=2 "), 1);
    EXPECT_EQ(root().holder()->numChildren(), 1);
}

TEST_F(Launch, ClosingSendsOnclosedOnceAndTheModuleNeverRunsAgain) {
    // Launching from a book page gives the close button a page to return to other than the book
    // list.
    click("intro_frm.bookLst_mc.unju_3");
    ASSERT_EQ(area(), "subPage_frm");
    launch({{"w", "640"}, {"h", "325"}, {"sendLog", "hello shell"}});
    h->advance(300);
    ASSERT_EQ(area(), "cntt_frm");
    EXPECT_EQ(traced("MainActivity.onSendLogListener.0   hello shell"), 1);
    EXPECT_GT(traced("sizebox: tick"), 0);

    click("cntt_frm.close_btn");
    EXPECT_EQ(traced("sizebox: ONCLOSED"), 1);
    EXPECT_EQ(area(), "subPage_frm");
    EXPECT_EQ(text("subPage_frm.subLesson_t2_frm.titleTxt"), "기본 운주법 : 3단계 학습");
    EXPECT_EQ(root().holder()->numChildren(), 0);
    EXPECT_FALSE(root().targetMC);

    // A count that stands still for a second shows that the module was stopped, not merely taken
    // off the stage.
    const int ticks = traced("sizebox: tick");
    h->advance(1000);
    EXPECT_EQ(traced("sizebox: tick"), ticks);
    h->deactivate();  // nothing is loaded any more: nothing changes
    h->activate();
    EXPECT_EQ(traced("sizebox: ONCLOSED"), 1);
    EXPECT_EQ(area(), "subPage_frm");
}

TEST_F(Launch, GoingToTheBackgroundEndsTheModuleAndShowsTheBookList) {
    click("intro_frm.bookLst_mc.unju_3");
    launch({{"w", "640"}, {"h", "325"}});
    h->advance(100);
    ASSERT_EQ(area(), "cntt_frm");
    h->deactivate();
    EXPECT_EQ(traced("sizebox: ONCLOSED"), 1);
    EXPECT_EQ(area(), "intro_frm");
    EXPECT_EQ(root().holder()->numChildren(), 0);

    // Logged out (the module could only be there while logged in; forced here).
    h->activate();
    click("intro_frm.bookLst_mc.unju_3");
    launch({{"w", "640"}, {"h", "325"}});
    h->advance(100);
    // The flag decides where the shell goes on deactivation: to the book list while it is set, to
    // the login screen once it is not.
    root().isLoginDone = false;
    h->deactivate();
    // One from each round, as the count runs over the whole test.
    EXPECT_EQ(traced("sizebox: ONCLOSED"), 2);
    EXPECT_EQ(area(), "login_frm");
}

TEST_F(Launch, GoingToTheBackgroundAbandonsALoadInFlight) {
    click("intro_frm.bookLst_mc.unju_3");
    launch({{"w", "640"}, {"h", "325"}});
    h->deactivate();  // before the module has arrived
    // With no module loaded yet the book page stays, where a running module would have sent the
    // shell to the book list.
    EXPECT_EQ(area(), "subPage_frm");
    EXPECT_EQ(root().holder()->numChildren(), 0);
    h->activate();
    h->advance(500);
    EXPECT_EQ(traced("sizebox: started"), 0) << "the abandoned module never arrives";
    EXPECT_EQ(area(), "subPage_frm");
    EXPECT_FALSE(module());
}

TEST_F(Launch, LeavingForTheBookListDuringTheSizeCheckEndsTheModule) {
    click("intro_frm.bookLst_mc.unju_3");
    // The size stays zero until 5000 ms, so at 500 the module is loaded but the book page is still
    // up and its close button can be clicked.
    launch({{"growAfter", "5000"}, {"w", "640"}, {"h", "325"}});
    h->advance(500);
    ASSERT_TRUE(module());
    click("subPage_frm.close_btn");
    EXPECT_EQ(traced("sizebox: ONCLOSED"), 1);
    h->advance(6000);  // its size check was cancelled with it
    EXPECT_EQ(area(), "intro_frm");
    EXPECT_EQ(root().holder()->numChildren(), 0);
}

// Each loaded module carries its own R: one module's timeClose() cancels its own pending
// timeout, never the one another module set after it.
TEST_F(Launch, EachModuleHasItsOwnPendingTimeout) {
    // Goes round loadModule(), which keeps a single module at a time, because this test needs two
    // alive together.
    auto load = [&](CnttData::Params params) {
        auto loader = std::make_shared<tq::Loader>();
        loader->load(kBox, params);
        h->stage().addChild(loader);
        return loader;
    };
    // This module's timeout is due at 100 but is closed at 50, when b has already set its own.
    // With one pending timeout between them, that close would cancel b's and its line would be
    // missing below.
    auto a = load({{"w", "10"}, {"h", "10"}, {"label", "a"}, {"rTimeout", "100"}, {"rCloseAt", "50"}});
    h->advance(20);
    ASSERT_TRUE(a->content());
    auto b = load({{"w", "10"}, {"h", "10"}, {"label", "b"}, {"rTimeout", "100"}});
    h->advance(20);
    ASSERT_TRUE(b->content());
    h->advance(300);
    EXPECT_EQ(traced("sizebox: R timeout a"), 0);
    EXPECT_EQ(traced("sizebox: R timeout b"), 1);
    // The shell knows nothing of these two loaders, so the test has to take them down itself.
    for (const auto& l : {a, b}) {
        h->stage().removeChild(l.get());
        l->unloadAndStop();
    }
}

}  // namespace
