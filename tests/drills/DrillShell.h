#pragma once
// A content drill opened as a pupil opens it: logged in, the times-table book page, the item's
// button; the score posts go to a stand-in of the test's own.
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "platform/sound/Mixer.h"
#include "tests/shell/ShellHarness.h"
#include "tests/student/frame/StandInScores.h"

inline const std::string P = "cntt_frm.holder_mc.loader.practice.";

class DrillTest : public ShellTest {
public:
    // The item's button on the book page: "linkBtn_0_0" (times tables), "linkBtn_1_0" (puzzle).
    explicit DrillTest(std::string item) : item_(std::move(item)) {}

    void SetUp() override {
        ShellTest::SetUp();
        if (const char* install = std::getenv("TQ_INSTALL_DIR")) tq::Folders::setInstall(install);
        tq::Mixer::get().useNullDevice();
        standIn = std::make_unique<LiveStandIn>(dir / "standin");
        startShell(standIn->address());
        login();
        click("welcome_frm.study_btn");
        click("intro_frm.bookLst_mc.gugu_0");
        click("subPage_frm.subGugudan_frm." + item_);
        for (int i = 0; i < 500 && !h->find(P + "menu", shell.root.get()); ++i) h->advance(20);
        ASSERT_TRUE(h->find(P + "menu", shell.root.get())) << h->message();
    }
    void TearDown() override {
        ShellTest::TearDown();
        standIn.reset();
        tq::Folders::reset();
    }

    // Lets time pass in small steps until the stand-in holds n scores; before each step every
    // post in flight is answered, however slow the machine.
    bool arrived(std::size_t n) {
        for (int i = 0; i < 500; ++i) {
            if (!repliesIn()) return false;
            if (scores().size() >= n) return true;
            h->advance(10);
        }
        return false;
    }
    std::vector<nlohmann::json> scores() { return storedScores(dir / "standin"); }
    // A picture of the shell into TQ_SHOTS, when it is set.
    void shot(const std::string& name) {
        if (const char* out = std::getenv("TQ_SHOTS")) h->screenshot(std::string(out) + "/" + name + ".png");
    }

    std::unique_ptr<LiveStandIn> standIn;

private:
    std::string item_;
};
