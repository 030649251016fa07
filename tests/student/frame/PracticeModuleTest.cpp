// The practice frame as a module: the fixture practice module loaded through the platform's
// loader on the headless stage, and the loading clip on its own.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/app/Harness.h"
#include "platform/app/KeyCodes.h"
#include "platform/app/Runtime.h"
#include "platform/display/Stage.h"
#include "platform/io/Folders.h"
#include "platform/module/IOErrorEvent.h"
#include "platform/module/Loader.h"
#include "platform/module/ProgressEvent.h"
#include "shell/ExtEvent.h"
#include "src/problem/speech/VoiceRoot.h"
#include "tests/fixtures/TempDir.h"
#include "tests/student/frame/FrameArt.h"

namespace practice {
namespace {

// The folder matters as much as the file: the voice module lies one folder up, so tests that load
// this address see the first try miss and "../" hit.
constexpr const char* kFixture = "app:/resource/images/main_office/fla/test/practice0.mod";

// Members are destroyed in reverse order of declaration, so the loader reference goes first, then
// the harness, then the temporary folder that the module writes into. Keep that order when adding
// members.
class PracticeModule : public ::testing::Test {
public:
    // The test run has to define TQ_INSTALL_DIR, which names the install folder. Storage goes into
    // the temporary folder, so queue files from one test can't reach the next, and the loopback
    // address with port 1 keeps scores away from a running learning service.
    void SetUp() override {
        tq::Folders::setInstall(std::getenv("TQ_INSTALL_DIR"));
        tq::Folders::setStorage(dir / "storage");
        tq::Runtime::setServiceAddress("http://127.0.0.1:1");
    }
    // The loader is null in tests that don't call load(), such as the LoadingClip ones. Unloading
    // comes before the reset so that the module closes while the folders still point at the test's
    // own.
    void TearDown() override {
        if (loader) loader->unloadAndStop();
        tq::Folders::reset();
    }
    // Loads the fixture; onArrival runs as soon as its root is attached.
    void load(tq::LaunchParameters parameters, std::function<void()> onArrival = nullptr,
              const std::string& address = kFixture) {
        // Each call makes a new loader and keeps only that one for TearDown. A test that loads
        // twice must therefore unload the earlier module itself.
        loader = std::make_shared<tq::Loader>();
        h.stage().addChild(loader);
        // Listening starts before load() so that the completion can't be missed. The callback is
        // copied into the listener because it runs later, when the caller advances the harness
        // clock.
        loader->addEventListener(tq::Event::COMPLETE, [this, onArrival](tq::Event&) {
            if (onArrival) onArrival();
        });
        loader->load(address, std::move(parameters));
    }
    // Gives null when the loaded root is not a container. Call it only after load() has set the
    // loader.
    std::shared_ptr<tq::DisplayObjectContainer> root() const {
        return std::dynamic_pointer_cast<tq::DisplayObjectContainer>(loader->content());
    }
    // Part of a line is enough to count it: "Main.complete.0  row: 0" also counts the line that
    // goes on with "  sound: reader".
    int traced(const std::string& s) const { return h.tracedCount(s); }

    TempDir dir;
    tq::Harness h{1024, 768};
    std::shared_ptr<tq::Loader> loader;
};

TEST_F(PracticeModule, LaunchVariantRowFromTheLaunchKeys) {
    struct Case {
        const char* pcType;
        // The row expected for each pc_type: a missing key, a negative number and a word give 0, 2
        // is taken as it stands, and 9 is held to 3.
        int row;
    } cases[] = {{nullptr, 0}, {"2", 2}, {"-1", 0}, {"9", 3}, {"abc", 0}};
    for (const auto& c : cases) {
        // Without clearing, lines of the earlier launches would add up and the counts of 1 below
        // would fail from the second case on.
        h.clearTrace();
        tq::LaunchParameters p{{"id", "p02"}, {"no", "9"}};
        // A null pcType leaves the key out altogether, which is a different case from an
        // unreadable value such as "abc".
        if (c.pcType) p["pc_type"] = c.pcType;
        load(p);
        h.advance(3000);
        EXPECT_EQ(traced("Main.complete.0  row: " + std::to_string(c.row) + "  sound: reader"), 1) << (c.pcType ? c.pcType : "-");
        EXPECT_EQ(traced("Main.child.0  menu"), 1);
        EXPECT_EQ(traced("Main.init.1  id: p02"), 1);
        // The next round replaces the loader, so this module has to be closed here.
        loader->unloadAndStop();
    }
}

TEST_F(PracticeModule, LaunchKeysWinOverTheAddressQuery) {
    // The address and the launch keys disagree on id, only the address gives no, and only the
    // launch keys give pc_div, so each source can be told apart in the trace.
    const std::string address = std::string(kFixture) + "?id=p01&no=7&class=3";
    load({{"id", "p02"}, {"pc_div", "900"}}, nullptr, address);
    h.advance(3000);
    // The first trace line shows the values read from the query, p01 and 7. The launch keys are
    // applied after it, which is why the next line reports p02.
    EXPECT_EQ(traced("Main.init.0  url: " + address + "  query: id=p01&no=7&class=3  id: p01  no: 7"), 1);
    EXPECT_EQ(traced("Main.init.1  id: p02"), 1);
    EXPECT_EQ(traced("Main.init.2"), 0);  // no launch key no: the query's stays
    EXPECT_EQ(traced("Main.init.3  pc_div: 900"), 1);
    EXPECT_EQ(traced("Main.complete.0  row: 0"), 1);  // the file digit, not a "." in the query
}

TEST_F(PracticeModule, VoiceModuleFoundAtTheSecondTry) {
    load({});
    h.advance(3000);
    EXPECT_EQ(traced("ziru6zu.Loading.init.0  url: " + std::string(kFixture)), 1);
    EXPECT_EQ(traced("ziru6zu.Loading.init.0  url: ../  complete: function"), 1);
    // The search stops at the first hit: after "../" succeeded, the third place is not tried.
    EXPECT_EQ(traced("ziru6zu.Loading.init.0  url: ../../"), 0);
    ASSERT_TRUE(h.find("practice.menu.start", loader.get())) << h.message();
    // The loading clip has to be gone once the menu is shown.
    EXPECT_FALSE(h.find("practice.loading", loader.get()));
}

TEST_F(PracticeModule, EnterAndEscapeReachTheViewOnShow) {
    load({});
    h.advance(3000);
    h.key("ENTER");  // menu: on to the check view
    EXPECT_TRUE(h.find("practice.check", loader.get())) << h.message();
    h.key("ESCAPE");
    EXPECT_TRUE(h.find("practice.menu", loader.get())) << h.message();
    h.key("ESCAPE");  // the menu has no prevPage: nothing happens
    EXPECT_TRUE(h.find("practice.menu", loader.get())) << h.message();
}

// The clock's limit ends the game as the pupil presses Enter for the last answer: the end view
// stays for its first second, then Enter and Escape move on.
TEST_F(PracticeModule, EndViewHoldsItsKeysForASecond) {
    load({});
    h.advance(3000);
    // Two presses lead from the menu through the check view into the game.
    h.key("ENTER");
    h.key("ENTER");
    ASSERT_TRUE(h.find("practice.game", loader.get())) << h.message();
    // Steps of 10 ms catch the end view just after it appears; one long advance could run past the
    // second under test. The bound of 250000 ms lies a little above the limit of 4 minutes, 240000
    // ms, so a game that doesn't end fails instead of looping on.
    for (int t = 0; t < 250000 && !h.find("practice.end", loader.get()); t += 10) h.advance(10);
    ASSERT_TRUE(h.find("practice.end", loader.get())) << "the 4-minute limit ends the game";
    // At this point the end view is about 50 to 60 ms old, well inside its first second, so
    // neither key may move it on.
    h.advance(50);
    h.key("ENTER");
    h.key("ESCAPE");
    EXPECT_TRUE(h.find("practice.end", loader.get())) << "the score stays on screen";
    EXPECT_TRUE(h.screenshot("practice-end-held.png"));
    // Together with the 50 ms above this makes at least 1050 ms, so the hold is over and Enter
    // works again.
    h.advance(1000);
    h.key("ENTER");
    EXPECT_TRUE(h.find("practice.check", loader.get())) << h.message();
}

// A queue write cut off by a kill leaves its temporary; the next practice module's start
// removes it and leaves every other file alone.
TEST_F(PracticeModule, StartRemovesTheQueuesHalfWrittenFiles) {
    const auto folder = dir / "storage" / "practice";
    // The files must be in place before load(), because the removal happens as the module starts.
    std::filesystem::create_directories(folder);
    // Removed names are ".scores.json.part-" followed by six characters. The kept ones each miss
    // that pattern in one way: another file's name, a single character at the end, or no leading
    // dot and no "part".
    const std::vector<std::string> stale = {".scores.json.part-a1B2c3", ".scores.json.part-XXXXXX"};
    const std::vector<std::string> kept = {".lesson.json.part-a1B2c3", ".scores.json.part-1", "scores.json.unreadable-1"};
    for (const auto& n : stale) std::ofstream(folder / n) << "[{\"id\":";
    for (const auto& n : kept) std::ofstream(folder / n) << "x";
    load({});
    h.advance(3000);
    // Reaching the menu proves that the start ran; otherwise the checks on the kept files would
    // pass without showing anything.
    ASSERT_EQ(traced("Main.child.0  menu"), 1);
    for (const auto& n : stale) EXPECT_FALSE(std::filesystem::exists(folder / n)) << n;
    for (const auto& n : kept) EXPECT_TRUE(std::filesystem::exists(folder / n)) << n;
}

TEST_F(PracticeModule, ClosedBeforeTheVoiceModuleArrivesMakesNoViews) {
    // The callback runs when the module's root is attached but the voice module is still on its
    // way, so the close event falls exactly between the two arrivals.
    load({}, [this] {
        ExtEvent closed(ExtEvent::ONCLOSED, nlohmann::json());
        loader->content()->dispatchEvent(closed);
    });
    // The count of 1 for "../" below also rules out a third try, since that text would match
    // "../../" as well.
    h.advance(3000);
    // The voice module still arrived late, and was ignored.
    EXPECT_EQ(traced("ziru6zu.Loading.init.0  url: ../"), 1);
    EXPECT_EQ(traced("Main.hndl_onClosed.0"), 1);
    EXPECT_EQ(traced("Main.complete.0"), 0);
    EXPECT_EQ(traced("Main.child.0"), 0);
    EXPECT_EQ(root()->numChildren(), 1);  // only the background
    h.key("ENTER");
    EXPECT_EQ(traced("Main.child.0"), 0);
}

TEST_F(PracticeModule, NothingScheduledRunsAfterTheModuleIsClosed) {
    // The timeout of 2000 ms is still pending when the module is unloaded at 1500 ms. The further
    // 3000 ms would give it ample time to fire if closing had left it scheduled.
    load({{"rTimeout", "2000"}});
    h.advance(1500);
    ASSERT_EQ(traced("Main.child.0  menu"), 1);
    loader->unloadAndStop();
    h.advance(3000);
    EXPECT_EQ(traced("fixture: R timeout fired"), 0);

    // The counterpart: with the module left open the same timeout does fire, so the count of 0
    // above is down to the unloading.
    load({{"rTimeout", "500"}});
    h.advance(3000);
    EXPECT_EQ(traced("fixture: R timeout fired"), 1);
}

// Tests the clip without a practice module around it. The inherited loader stays null here, and
// the clip works with a loader of its own.
class LoadingClip : public PracticeModule {
public:
    std::shared_ptr<Loading> make() {
        auto clip = frameArt()->create<Loading>("Loading");
        h.stage().addChild(clip);
        return clip;
    }
};

TEST_F(LoadingClip, FiveTriesInOrderThenTheErrorText) {
    auto clip = make();
    bool called = false;
    clip->init("app:/resource/images/nowhere/drill0.mod", [&](auto) { called = true; });
    h.advance(500);
    const char* tries[] = {"app:/resource/images/nowhere/drill0.mod", "../", "../../", "../za ro/", "../../za ro/"};
    std::size_t at = 0;
    for (const auto& line : h.trace()) {
        // The bound on at keeps the index inside tries, so a sixth line would go unnoticed here;
        // the failure count below covers that. The "  complete" after the address matters too, as
        // "../" alone would also match "../../".
        if (line.find("ziru6zu.Loading.init.0  url: ") != std::string::npos && at < 5) {
            EXPECT_NE(line.find(std::string("url: ") + tries[at++] + "  complete"), std::string::npos) << line;
        }
    }
    EXPECT_EQ(at, 5u);
    EXPECT_FALSE(called);
    EXPECT_EQ(clip->failures(), 5);
    // From the shell's own address "../" climbs out of the content folders: refused, each a failed try.
    EXPECT_EQ(clip->txt2->text(), "Error: 2002 \n음성 파일을 찾을수 없습니다.\n ../../za ro/voice.mod");
    EXPECT_EQ(clip->numChildren(), 3);
    EXPECT_EQ(clip->getChildAt(2), clip->txt2);
    EXPECT_DOUBLE_EQ(clip->loadbar->scaleX(), 0);
    // Moved to the middle of the 1024 by 768 stage for the screenshot only.
    clip->setX(512);
    clip->setY(384);
    EXPECT_TRUE(h.screenshot("practice-loading-error.png"));
}

TEST_F(LoadingClip, ProgressMovesTheBarAndThePercentage) {
    auto clip = make();
    EXPECT_DOUBLE_EQ(clip->loadbar->scaleX(), 0.1);
    EXPECT_EQ(clip->loadbar->currentFrameLabel(), "green");
    // The bar's scale is five times the loaded share: 3 of 10 gives 1.5 and 10 of 10 gives 5. The
    // step 0 of 0 has no share to show, so bar and text keep the values of the step before, 0.5
    // and "10".
    struct Step {
        std::uint64_t loaded, total;
        double scale;
        const char* text;
    } steps[] = {{1, 10, 0.5, "10"}, {0, 0, 0.5, "10"}, {3, 10, 1.5, "30%"}, {10, 10, 5, "100%"}};
    for (const auto& s : steps) {
        tq::ProgressEvent e(s.loaded, s.total);
        // Sent straight to the clip's own loader, so exact byte counts can be tested without a
        // real load.
        clip->loader()->dispatchEvent(e);
        EXPECT_DOUBLE_EQ(clip->loadbar->scaleX(), s.scale) << s.loaded << "/" << s.total;
        EXPECT_EQ(clip->txt->text(), s.text) << s.loaded << "/" << s.total;
        EXPECT_DOUBLE_EQ(clip->txt->width(), clip->loadbar->width());
        if (s.loaded == 3) {
            clip->setX(512);
            clip->setY(384);
            EXPECT_TRUE(h.screenshot("practice-loading.png"));
        }
    }
}

TEST_F(LoadingClip, FallbacksResolveAgainstTheCallingModule) {
    // Run as the fixture module's code, whose folder lies one below the voice modules.
    const auto id = tq::ModuleScope::newModule();
    auto context = tq::ModuleContext::create(id, tq::kShellModule, kFixture, {});
    std::shared_ptr<Loading> clip;
    std::shared_ptr<tq::DisplayObject> arrived;
    {
        // The scope ends before the clock advances, so the fallback tries run outside it. They
        // still resolve against the fixture's folder, which means the calling module is remembered
        // from this block.
        tq::ModuleScope scope(id);
        clip = make();
        clip->init(kFixture, [&](std::shared_ptr<tq::DisplayObject> root) { arrived = root; });
    }
    h.advance(3000);
    EXPECT_EQ(clip->failures(), 1);
    EXPECT_EQ(clip->requested(), "../voice.mod");
    ASSERT_TRUE(std::dynamic_pointer_cast<speech::VoiceRoot>(arrived));
    // On success the clip takes itself off the stage.
    EXPECT_EQ(clip->parent(), nullptr);
    // TearDown knows only the fixture's loader, so the voice module held by the clip's loader is
    // unloaded here.
    clip->loader()->unloadAndStop();
}

}  // namespace
}  // namespace practice
