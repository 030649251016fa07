// The dictation-calculation game on virtual time with the built voice module: the answer box
// waits for the abacus and for 500 ms after "=", typed answers take commas, and a close in
// mid-problem leaves nothing for the next game.
#include "DrillFixture.h"

#include "src/problem/Data.h"
#include "src/student/hosan/Game.h"
#include "src/student/hosan/Main.h"
#include "src/student/kit/MyTimerCalc.h"
#include "src/zupan/ZupanRobotA.h"

namespace {

using practice::Data;

class HosanGame : public DrillFixture {
protected:
    // The game is built after its timer and abacus classes are registered and the reader is
    // loaded, and gets its reader through init before any problem is set. Data is static, so each
    // test starts from the values given here.
    void SetUp() override {
        DrillFixture::SetUp();
        reader = loadVoice();
        ASSERT_NE(reader, nullptr);
        lib = library(HOSAN_ART, ZUPAN_SOUND_DIR);
        ASSERT_TRUE(lib);
        practice::calc::MyTimer::registerClass(*lib);
        zupan::practice_a::ZupanRobot::registerClasses(*lib);
        lib->registerClass<hosan::Game>("hosanGame");
        game = lib->create<hosan::Game>("hosanGame");
        ASSERT_TRUE(game);
        stage->addChild(game);
        game->init(reader);
        game->zupan->setAmsan(true);
        game->setMent(false);
        Data::line = 3;
        Data::speed = 5;
        Data::all = 2;
        Data::time = 0;
        Data::ment = false;
        // When each "=" arrived from the reading.
        auto deliver = reader->zupanEvent;
        // Wraps the handler found after init: it notes the time and passes the cue on, so the game
        // still receives everything. Each "=" overwrites equalsAt, which therefore holds the
        // latest one.
        reader->zupanEvent = [this, deliver](const std::string& cue) {
            if (cue == "=") equalsAt = clock().now();
            deliver(cue);
        };
    }
    // cancelPlay reports a view switch, so it has to run before the base TearDown empties the
    // slot, and while the reader's module is still loaded.
    void TearDown() override {
        if (game) game->cancelPlay();
        game.reset();
        DrillFixture::TearDown();
    }
    bool answerOpen() const { return game->state == hosan::Game::DAAN; }
    std::shared_ptr<tq::TextField> answerField() const { return game->daan->getChild<tq::TextField>("Text"); }

    speech::DictationReader* reader = nullptr;
    std::shared_ptr<tq::Library> lib;
    std::shared_ptr<hosan::Game> game;
    // Negative until an "=" has arrived.
    double equalsAt = -1;
};

// Each row is the terms followed by the answer, all as strings, which is the form setData takes.
nlohmann::json problems(std::initializer_list<std::vector<std::string>> rows) {
    auto out = nlohmann::json::array();
    for (const auto& r : rows) out.push_back(r);
    return out;
}

TEST_F(HosanGame, AnswerOpensWithTheAbacusStillAndNotBefore500msAfterEquals) {
    game->setData(problems({{"305", "-47", "1200", "1458"}, {"12", "34", "5", "51"}}));
    bool openedWhileMoving = false;
    ASSERT_TRUE(until([&] {
        // Looked at on every 10 ms poll. The wait ends at the first poll that finds the box open,
        // so this catches an abacus still moving at that moment.
        if (answerOpen() && game->zupan->isMove) openedWhileMoving = true;
        return answerOpen();
    }));
    EXPECT_FALSE(openedWhileMoving);
    ASSERT_GE(equalsAt, 0) << "the reading sent \"=\"";
    // Polling may see the opening up to 10 ms late, so this bound can miss an opening that is
    // early by less than that.
    EXPECT_GE(clock().now(), equalsAt + 500);
    // 305 - 47 + 1200 = 1458, reached by the abacus following the cues of the reading.
    EXPECT_EQ(game->zupan->num(), 1458);
    EXPECT_EQ(game->Text->text(), "1200") << "the term as stored, without commas";

    answerField()->typeText("1458");
    EXPECT_EQ(answerField()->text(), "1,458");
    game->nextPage();
    EXPECT_FALSE(answerOpen());
    // The second problem runs its whole reading before the box opens again; 12 + 34 + 5 = 51.
    ASSERT_TRUE(until([&] { return answerOpen(); }));
    answerField()->typeText("51");
    game->nextPage();
    ASSERT_NE(lastSwitch(), nullptr);
    EXPECT_EQ(lastSwitch()->name, "end");
    // Both halves of a pair carry commas, although the problem gave the answer as 1458.
    EXPECT_EQ(lastSwitch()->data, nlohmann::json::array({nlohmann::json::array({"1,458", "1,458"}),
                                                         nlohmann::json::array({"51", "51"})}));
}

TEST_F(HosanGame, CloseInMidProblemThenANewGameStartsWithAnEmptyQueue) {
    game->setData(problems({{"305", "-47", "1200", "1458"}}));
    // Stops while the abacus is moving, when moves of the reading may still be queued.
    ASSERT_TRUE(until([&] { return game->zupan->isMove; }, 20000));
    game->cancelPlay();
    EXPECT_EQ(lastSwitch()->name, "check");
    Data::all = 1;
    game->setData(problems({{"21", "13", "2", "36"}}));
    // Checked straight after setData, before time moves, so anything queued here would be left
    // from the closed game.
    EXPECT_TRUE(game->zupanNum.queue.empty());
    ASSERT_TRUE(until([&] { return answerOpen(); }));
    // 21 + 13 + 2 = 36. One late move from the 305 problem would give another number.
    EXPECT_EQ(game->zupan->num(), 36) << "nothing of the closed problem reached the abacus";
}

TEST_F(HosanGame, PlaceMarkFollowsTheDigitsOfTheTermShown) {
    // Four digits and a sign. The test ends while this first term shows, so the answer entry 0
    // plays no part.
    game->setData(problems({{"-4567", "12", "3", "0"}}));
    ASSERT_TRUE(until([&] { return game->Text->text() == "-4567"; }));
    EXPECT_EQ(game->zem->currentFrame(), 2);
}

}  // namespace

namespace {

// On the fixture's storage: the frame's start clears and posts the score queue there.
class HosanFrame : public DrillFixture {};

// The frame takes the focus before the new view sets up, so a view that puts the focus into
// one of its fields in setData keeps it there.
TEST_F(HosanFrame, FocusIsGivenBeforeTheNewViewsSetData) {
    // Stands in for a view that takes the focus in setData, and notes who had it just before.
    struct Probe : practice::View {
        std::shared_ptr<tq::TextField> field = std::make_shared<tq::TextField>();
        tq::DisplayObject* focusAtSetData = nullptr;
        Probe() { addChild(field); }
        void setData(const nlohmann::json&) override {
            focusAtSetData = stage()->focus();
            stage()->setFocus(field.get());
        }
    };
    struct Frame : hosan::Main {
        // Without the voice module, which this test has no use for.
        Frame() : hosan::Main(nullptr) { loadsVoice = false; }
        std::shared_ptr<Probe> probe = std::make_shared<Probe>();
        void makeViews(const Mode& m) override {
            // The base builds its views first; the probe then replaces them, so a switch to any of
            // these three reaches it.
            hosan::Main::makeViews(m);
            menu = check = game = probe;
        }
    };
    // Emptied so that the check below proves the frame filled the slot itself when it was added to
    // the stage, and the recorder is not taken for it.
    practice::Main::child = nullptr;  // the frame's own, set as it starts
    auto frame = std::make_shared<Frame>();
    stage->addChild(frame);
    ASSERT_TRUE(practice::Main::child);
    practice::Main::child(practice::Main::GAME, nlohmann::json::array({nlohmann::json::array({"1", "2", "3"})}));
    // Two halves of one rule: the frame had the focus when setData began, and did not take it back
    // from the field afterwards.
    EXPECT_EQ(frame->probe->focusAtSetData, frame.get());
    EXPECT_EQ(stage->focus(), frame->probe->field.get());
    frame->cancelPlay();
    stage->removeChild(frame.get());
}

}  // namespace
