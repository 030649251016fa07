// The six-step game on virtual time with the built voice module: the reading drives the abacus,
// answers are kept as typed, the clock's limit ends the game, and a close leaves nothing behind.
#include "DrillFixture.h"

#include "src/problem/Data.h"
#include "src/student/MyData.h"
#include "src/student/kit/MyTimerSixStep.h"
#include "src/student/sixstep/Game.h"
#include "src/student/sixstep/LevelsData.h"
#include "src/zupan/ZupanRobotA.h"

namespace {

using practice::Data;

class SixStepGame : public DrillFixture {
protected:
    void SetUp() override {
        DrillFixture::SetUp();
        reader = loadVoice();
        ASSERT_NE(reader, nullptr);
        lib = library(SIXSTEP_ART, ZUPAN_SOUND_DIR);
        ASSERT_TRUE(lib);
        practice::sixstep::MyTimer::registerClass(*lib);
        zupan::practice_a::ZupanRobot::registerClasses(*lib);
        lib->registerClass<sixstep::Game>("sixstepGame");
        sixstep::LevelsData::setMent(false);
        game = lib->create<sixstep::Game>("sixstepGame");
        ASSERT_TRUE(game);
        game->setName("game");
        stage->addChild(game);
        game->init(reader);
        game->zupan->setAmsan(true);
        game->setMent(false);
        Data::newType = 2;
        Data::line = 4;
        Data::speed = 7;
        Data::all = 2;
        Data::time = 420;
        Data::laver = {1};
    }
    void TearDown() override {
        if (game) game->cancelPlay();
        game.reset();
        DrillFixture::TearDown();
    }
    bool answerOpen() const { return game->Text->visible() && game->state == sixstep::Game::DAAN; }
    void answer(const std::string& text) {
        game->Text->typeText(text);
        game->nextPage();
    }

    speech::DictationReader* reader = nullptr;
    std::shared_ptr<tq::Library> lib;
    std::shared_ptr<sixstep::Game> game;
};

nlohmann::json rows(std::initializer_list<std::pair<const char*, const char*>> pairs) {
    auto out = nlohmann::json::array();
    for (const auto& [a, b] : pairs) out.push_back(nlohmann::json::array({a, b}));
    return out;
}

const nlohmann::json kTwo = {{"3", "1", "-2", "6", "8"}, {"2", "2", "-3", "7", "8"}};

TEST_F(SixStepGame, ReadingDrivesTheAbacusToTheTotalAndAnswersAreKeptAsTyped) {
    game->setData(kTwo);
    EXPECT_EQ(game->getChild<tq::TextField>("T0")->text(), "3");
    EXPECT_EQ(game->getChild<tq::TextField>("T3")->text(), "6");
    game->nextPage();  // Enter while reading is ignored
    EXPECT_EQ(game->no, 0u);
    ASSERT_TRUE(until([&] { return answerOpen(); }));
    ASSERT_TRUE(until([&] { return !game->zupan->isMove && game->zupanNum.queue.empty(); }, 5000));
    EXPECT_EQ(game->zupan->num(), 8) << "the abacus shows the problem's total";

    answer("8");
    ASSERT_TRUE(until([&] { return answerOpen(); }));
    answer("08");
    ASSERT_NE(lastSwitch(), nullptr);
    EXPECT_EQ(lastSwitch()->name, "end");
    EXPECT_EQ(lastSwitch()->data, rows({{"8", "8"}, {"8", "08"}})) << "kept exactly as typed";
}

TEST_F(SixStepGame, TheClocksLimitEndsTheGameMidReading) {
    Data::time = 3;
    game->setData(kTwo);
    advance(2900);
    EXPECT_TRUE(switches.empty());
    advance(200);
    ASSERT_NE(lastSwitch(), nullptr);
    EXPECT_EQ(lastSwitch()->name, "end");
    EXPECT_EQ(lastSwitch()->data, rows({{"8", ""}, {"8", ""}}));
    EXPECT_EQ(practice::MyData::minute, 0u);
    EXPECT_EQ(practice::MyData::second, 3u);
    // Nothing of the ended game arrives later.
    const auto rods = game->zupan->num();
    advance(5000);
    EXPECT_EQ(game->zupan->num(), rods);
    EXPECT_TRUE(game->zupanNum.queue.empty());

    // Again, with the same settings: the next game plays through.
    Data::time = 420;
    game->setData(kTwo);
    ASSERT_TRUE(until([&] { return answerOpen(); }));
    ASSERT_TRUE(until([&] { return !game->zupan->isMove && game->zupanNum.queue.empty(); }, 5000));
    EXPECT_EQ(game->zupan->num(), 8);
}

TEST_F(SixStepGame, CloseInMidReadingLeavesNoCallbackAlive) {
    game->setData(kTwo);
    ASSERT_TRUE(until([&] { return game->zupan->isMove; }, 10000)) << "the abacus has started";
    game->cancelPlay();
    EXPECT_EQ(lastSwitch()->name, "check");
    const auto value = game->zupan->num();
    const auto count = switches.size();
    advance(10000);
    EXPECT_EQ(switches.size(), count);
    EXPECT_TRUE(game->zupanNum.queue.empty());
    EXPECT_EQ(game->zupan->num(), value) << "no late cue pressed the abacus";
    EXPECT_FALSE(game->Text->visible());
}

TEST_F(SixStepGame, CourseThreeShowsTheTeacherAndDropsAbacusCues) {
    Data::newType = 3;
    game->setData(kTwo);
    EXPECT_TRUE(game->Teacher->visible());
    EXPECT_FALSE(game->zupan->visible());
    ASSERT_TRUE(until([&] { return answerOpen(); }));
    EXPECT_EQ(game->zupan->num(), 0);
}

TEST_F(SixStepGame, LevelSixLeavesTheFirstRowFieldEmpty) {
    Data::line = 3;
    Data::laver = {6};
    game->setData(nlohmann::json{{"3", "4", "6", "13"}});
    EXPECT_EQ(game->getChild<tq::TextField>("T0")->text(), "");
    EXPECT_EQ(game->getChild<tq::TextField>("T1")->text(), "3");
    EXPECT_EQ(game->getChild<tq::TextField>("T3")->text(), "6");
}

}  // namespace
