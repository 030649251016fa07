// The flashed-numbers game on virtual time: every pause goes through the voice module's delay
// slot, one after another; judging on and off; the clock's limit in mid-display.
#include "DrillFixture.h"

#include "platform/sound/Mixer.h"
#include "src/problem/Data.h"
#include "src/student/flash/Game.h"
#include "src/student/flash/GirlHead.h"
#include "src/student/kit/MyTimerFlash.h"

namespace {

using practice::Data;

class FlashGame : public DrillFixture {
protected:
    // Classes and sounds go into the library before create, which builds the game from what is
    // registered by then. Data is shared static state, so its values are set afresh for every
    // test: three terms of two digits, half a second each, one problem, a limit of 120 seconds and
    // judging off.
    void SetUp() override {
        DrillFixture::SetUp();
        reader = loadVoice();
        ASSERT_NE(reader, nullptr);
        lib = library(FLASH_ART);
        ASSERT_TRUE(lib);
        for (const char* name : {"des", "oks", "nos"})
            if (auto s = tq::Sound::fromFile(std::string(FLASH_SOUND_DIR) + "/" + name + ".ogg")) lib->setSound(name, *s);
        practice::flash::MyTimer::registerClass(*lib);
        lib->registerClass<flash::GirlHead>("여자아이머리_12");
        lib->registerClass<flash::Game>("flashGame");
        game = lib->create<flash::Game>("flashGame");
        ASSERT_TRUE(game);
        stage->addChild(game);
        game->init(reader, lib);
        Data::line = 3;
        Data::speed = 0.5;
        Data::all = 1;
        Data::time = 120;
        Data::stop_play = 0;
        Data::laver = {2, 2, 2};
    }
    // The game goes first, while the voice module behind its reader is still loaded.
    void TearDown() override {
        if (game) game->cancelPlay();
        game.reset();
        DrillFixture::TearDown();
    }
    std::string shown() const { return game->Text->text(); }
    // Counts sounds started rather than sounds heard: nothing mixes in these tests, so a channel
    // does not play out and the number only builds up. Tests compare it with an earlier reading.
    int beeps() const { return static_cast<int>(tq::Mixer::get().playingCount()); }
    std::shared_ptr<tq::TextField> answerField() const { return game->daan->getChild<tq::TextField>("Text"); }

    speech::DictationReader* reader = nullptr;
    std::shared_ptr<tq::Library> lib;
    std::shared_ptr<flash::Game> game;
};

// Three terms and then the answer: 12 + 34 + 56 = 102.
const nlohmann::json kOne = nlohmann::json::array({nlohmann::json::array({"12", "34", "56", "102"})});

TEST_F(FlashGame, OneProblemsTimelineBeepsShowsAndBlanks) {
    game->setData(kOne);
    const int before = beeps();
    // [ms from the start, number shown, beeps so far]
    const struct {
        double at;
        const char* text;
        int beeps;
    } timeline[] = {
        {990, "", 0},   {1000, "12", 1}, {1490, "12", 1}, {1500, "", 1},  {1510, "", 1},
        {1520, "34", 2}, {2010, "34", 2}, {2020, "", 2},  {2040, "56", 3}, {2530, "56", 3},
        {2540, "", 3},
    };
    double now = 0;
    for (const auto& step : timeline) {
        // Each jump crosses at most one change of the display, so a wrong pause shows up at the
        // step where it happens.
        clock().advance(step.at - now);
        now = step.at;
        EXPECT_EQ(shown(), step.text) << "at " << step.at;
        EXPECT_EQ(beeps() - before, step.beeps) << "at " << step.at;
        EXPECT_EQ(game->isNo, 0) << "at " << step.at;
    }
    game->nextPage();  // Enter while the numbers show is ignored
    // The last blank also lasts 20 ms, so the answer box opens at 2560.
    clock().advance(20);
    EXPECT_EQ(game->isNo, 1);
    EXPECT_TRUE(game->daan->visible());
    EXPECT_FALSE(game->Text->visible());
}

// Seven digits and their commas stay on the board; short numbers keep the art's size.
TEST_F(FlashGame, TheWidestTermOfTheSetFitsTheBoard) {
    // Read before the first setData, which may shrink the text. The case that keeps the size runs
    // first for the same reason.
    const double artSize = game->Text->size();
    struct Case {
        int digits;
        const char* term;
        bool shrinks;
    } cases[] = {{2, "-99", false}, {7, "-9,999,999", true}};
    for (const auto& c : cases) {
        Data::laver = {c.digits, c.digits, c.digits};
        // Both cases use the same short terms and differ only in Data::laver, so the size has to
        // come from the digits set there and not from the numbers in the problem.
        game->setData(nlohmann::json::array({nlohmann::json::array({"12", "34", "56", "102"})}));
        game->Text->setText(c.term);
        EXPECT_LE(game->Text->textWidth(), flash::Game::BOARD_INNER) << c.digits;
        EXPECT_EQ(game->Text->size() < artSize, c.shrinks) << c.digits;
        game->cancelPlay();
    }
}

TEST_F(FlashGame, JudgingOffRecordsAndEnds) {
    game->setData(kOne);
    ASSERT_TRUE(until([&] { return game->isNo == 1; }));
    answerField()->typeText("99");
    game->nextPage();
    ASSERT_NE(lastSwitch(), nullptr);
    EXPECT_EQ(lastSwitch()->name, "end");
    // Pairs of the right answer and the typed one. With judging off a wrong answer is recorded as
    // it stands.
    EXPECT_EQ(lastSwitch()->data, nlohmann::json::array({nlohmann::json::array({"102", "99"})}));
}

TEST_F(FlashGame, JudgingOnShowsThePopupAndAWrongAnswerShowsTheProblemAgain) {
    Data::stop_play = 1;
    game->setData(kOne);
    ASSERT_TRUE(until([&] { return game->isNo == 1; }));
    // 75,500 ms is 1 minute 15.5 seconds, the text expected below. The time counts from the
    // opening of the answer box: from the start of the problem it would be 2,560 ms longer. The
    // total, 78,060 ms, stays under the limit of 120 seconds.
    clock().advance(75500);
    answerField()->typeText("99");
    game->nextPage();
    auto title = game->cha->getChild<tq::TextField>("title");
    EXPECT_TRUE(game->cha->visible());
    EXPECT_EQ(title->text(), "아쉽네요~! 다시 도전해 보세요~!");
    EXPECT_EQ(game->cha->getChild<tq::TextField>("Text")->text(), "1분 15.5초");
    // With judging on the first call judges and opens the popup; this one closes it and acts on
    // the result.
    game->nextPage();
    EXPECT_FALSE(game->cha->visible());
    EXPECT_TRUE(switches.empty()) << "a wrong answer is not recorded";
    clock().advance(1000);
    EXPECT_EQ(shown(), "12") << "the same problem again";

    ASSERT_TRUE(until([&] { return game->isNo == 1; }));
    answerField()->typeText("102");
    game->nextPage();
    EXPECT_EQ(title->text(), "정답입니다~!. 축하합니다~!");
    game->nextPage();
    ASSERT_NE(lastSwitch(), nullptr);
    // One pair only: the wrong attempt left no entry.
    EXPECT_EQ(lastSwitch()->data, nlohmann::json::array({nlohmann::json::array({"102", "102"})}));
}

TEST_F(FlashGame, TheLimitInMidDisplayStopsTheShowing) {
    // The first number shows from 1000 ms and would stay until 3500, so a limit of 2 seconds falls
    // in the middle of it.
    Data::time = 2;
    Data::speed = 2.5;
    Data::all = 2;
    auto two = kOne;
    two.push_back(nlohmann::json::array({"11", "22", "33", "66"}));
    game->setData(two);
    clock().advance(2000);
    ASSERT_NE(lastSwitch(), nullptr);
    EXPECT_EQ(lastSwitch()->name, "end");
    // Both problems are recorded with empty answers, including the second, which was never shown.
    EXPECT_EQ(lastSwitch()->data, nlohmann::json::array({nlohmann::json::array({"102", ""}), nlohmann::json::array({"66", ""})}));
    const int after = beeps();
    const std::string last = shown();
    // Long enough for the pauses pending at the limit to fall due, had they not been cancelled.
    advance(10000);
    EXPECT_EQ(beeps(), after) << "no beep after the end";
    EXPECT_EQ(shown(), last);
    EXPECT_EQ(switches.size(), 1u) << "the end view once";
}

TEST_F(FlashGame, TypedAnswerTakesThousandsCommas) {
    game->setData(kOne);
    ASSERT_TRUE(until([&] { return game->isNo == 1; }));
    answerField()->typeText("12345");
    EXPECT_EQ(answerField()->text(), "12,345");
    // Whole seconds keep their one decimal.
    EXPECT_EQ(flash::Game::secondsText(5), "5.0초");
}

}  // namespace
