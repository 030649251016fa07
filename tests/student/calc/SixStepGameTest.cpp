// The six-step game on virtual time with the built voice module: the reading drives the abacus,
// answers are kept as typed, the clock's limit ends the game, and a close leaves nothing behind.
#include "DrillFixture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/sound/Mixer.h"

#include "src/problem/Data.h"
#include "src/student/MyData.h"
#include "src/student/kit/MyTimerSixStep.h"
#include "src/student/sixstep/Game.h"
#include "src/student/sixstep/LevelsData.h"
#include "src/student/sixstep/Menu.h"
#include "src/zupan/ZupanRobotA.h"

namespace {

using practice::Data;

// Each test gets a new game on the stage, driven by the built voice module. Data is static and
// shared, so SetUp writes the settings afresh and a test changes single values before it calls
// setData.
class SixStepGame : public DrillFixture {
protected:
    void SetUp() override {
        DrillFixture::SetUp();
        reader = loadVoice();
        ASSERT_NE(reader, nullptr);
        lib = library(SIXSTEP_ART, ZUPAN_SOUND_DIR);
        ASSERT_TRUE(lib);
        // The game's abacus is used as soon as the game exists, so its class and the timer's are
        // registered before create is called.
        practice::sixstep::MyTimer::registerClass(*lib);
        zupan::practice_a::ZupanRobot::registerClasses(*lib);
        lib->registerClass<sixstep::Game>("sixstepGame");
        // The wording choice is static and outlives a test, so it is set here and not left to
        // whichever test ran before.
        sixstep::LevelsData::setMent(false);
        game = lib->create<sixstep::Game>("sixstepGame");
        ASSERT_TRUE(game);
        game->setName("game");
        stage->addChild(game);
        game->init(reader);
        game->zupan->setAmsan(true);
        game->setMent(false);
        Data::newType = 2;
        // line counts the terms without the total and all counts the problems, so 4 and 2 fit the
        // two five-column rows of kTwo. The time is in seconds: 420 is seven minutes.
        Data::line = 4;
        Data::speed = 7;
        Data::all = 2;
        Data::time = 420;
        Data::laver = {1};
    }
    void TearDown() override {
        // An ASSERT in SetUp can return before the game exists, hence the check. The play is
        // cancelled while the stage and clock of the base fixture are still there.
        if (game) game->cancelPlay();
        game.reset();
        DrillFixture::TearDown();
    }
    // Both conditions are needed: the field must be on show and the state must have reached the
    // answer, or nextPage would not take the text.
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
    // json::array keeps each pair an array. A plain brace list of string pairs becomes an object
    // in nlohmann json, and the two rows that start with "8" would fall together under one key.
    for (const auto& [a, b] : pairs) out.push_back(nlohmann::json::array({a, b}));
    return out;
}

// The last column is the total: 3+1-2+6 = 8 and 2+2-3+7 = 8.
const nlohmann::json kTwo = {{"3", "1", "-2", "6", "8"}, {"2", "2", "-3", "7", "8"}};

TEST_F(SixStepGame, ReadingDrivesTheAbacusToTheTotalAndAnswersAreKeptAsTyped) {
    game->setData(kTwo);
    EXPECT_EQ(game->getChild<tq::TextField>("T0")->text(), "3");
    EXPECT_EQ(game->getChild<tq::TextField>("T3")->text(), "6");
    game->nextPage();  // Enter while reading is ignored
    EXPECT_EQ(game->no, 0u);
    ASSERT_TRUE(until([&] { return answerOpen(); }));
    // The answer field can open while the last cue is still being played out on the beads, so the
    // total is read after the movement has stopped and the queue is empty.
    ASSERT_TRUE(until([&] { return !game->zupan->isMove && game->zupanNum.queue.empty(); }, 5000));
    EXPECT_EQ(game->zupan->num(), 8) << "the abacus shows the problem's total";

    answer("8");
    ASSERT_TRUE(until([&] { return answerOpen(); }));
    // "08" equals the total as a number but not as text, so any conversion on the way to the end
    // view would show in the data.
    answer("08");
    ASSERT_NE(lastSwitch(), nullptr);
    EXPECT_EQ(lastSwitch()->name, "end");
    EXPECT_EQ(lastSwitch()->data, rows({{"8", "8"}, {"8", "08"}})) << "kept exactly as typed";
}

TEST_F(SixStepGame, TheClocksLimitEndsTheGameMidReading) {
    Data::time = 3;
    game->setData(kTwo);
    // 2900 ms is just short of the 3-second limit, and the next 200 ms carry the clock to 3100,
    // past it.
    advance(2900);
    EXPECT_TRUE(switches.empty());
    advance(200);
    ASSERT_NE(lastSwitch(), nullptr);
    EXPECT_EQ(lastSwitch()->name, "end");
    // Both problems are reported with a blank answer, also the second one, whose reading had not
    // begun.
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
    // The same game object is started again without a new init, so the timed end must have left it
    // ready for another setData.
    game->setData(kTwo);
    ASSERT_TRUE(until([&] { return answerOpen(); }));
    ASSERT_TRUE(until([&] { return !game->zupan->isMove && game->zupanNum.queue.empty(); }, 5000));
    EXPECT_EQ(game->zupan->num(), 8);
}

TEST_F(SixStepGame, CloseInMidReadingLeavesNoCallbackAlive) {
    game->setData(kTwo);
    // Waiting for the first movement puts the close in the middle of a cue, when callbacks are
    // outstanding.
    ASSERT_TRUE(until([&] { return game->zupan->isMove; }, 10000)) << "the abacus has started";
    game->cancelPlay();
    EXPECT_EQ(lastSwitch()->name, "check");
    const auto value = game->zupan->num();
    // The count is taken after cancelPlay has made its own switch to "check", so a difference
    // later means a late callback.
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
    // A whole problem has been read by now, so a cue that got through would have moved the rods
    // away from 0.
    EXPECT_EQ(game->zupan->num(), 0);
}

TEST_F(SixStepGame, LevelSixLeavesTheFirstRowFieldEmpty) {
    Data::line = 3;
    Data::laver = {6};
    // Three terms are set against the right end of the row: 3 goes to T1 and 6 to T3, the field
    // that also holds the last of four terms. 13 is the total.
    game->setData(nlohmann::json{{"3", "4", "6", "13"}});
    EXPECT_EQ(game->getChild<tq::TextField>("T0")->text(), "");
    EXPECT_EQ(game->getChild<tq::TextField>("T1")->text(), "3");
    EXPECT_EQ(game->getChild<tq::TextField>("T3")->text(), "6");
}

TEST(SixStepLevelsData, WordingByMethodAndPreparedRows) {
    using sixstep::LevelsData;
    LevelsData::setMent(true);
    // rfind with position 0 can match only at the start, so this tests a prefix. Of the two help
    // texts compared, setMent changes entry 4 and leaves entry 2 alone.
    EXPECT_EQ(LevelsData::help[4].rfind("10주를 이용하는 덧셈(보수)\n ① 10을 더해주고", 0), 0u);
    const std::string pair = LevelsData::help[2];
    LevelsData::setMent(false);
    EXPECT_EQ(LevelsData::help[4].rfind("10주를 이용하는 덧셈(보수)\n ① 보수를 빼주고", 0), 0u);
    EXPECT_EQ(LevelsData::help[2], pair);
    EXPECT_EQ(LevelsData::level1.front(), (LevelsData::Row{"3", "1", "-2", "6", "8"}));
    EXPECT_EQ(LevelsData::level6.front(), (LevelsData::Row{"3", "4", "6", "13"}));
    const auto table = LevelsData::level3;
    auto a = LevelsData::data(3), b = LevelsData::data(3);
    EXPECT_EQ(a.size(), 49u);
    EXPECT_NE(a, b) << "a new order at each call";
    // Sorting both sides leaves the order out of the comparison, so a row lost or doubled by the
    // shuffle would still show.
    std::sort(a.begin(), a.end());
    auto sorted = table;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(a, sorted);
    EXPECT_EQ(LevelsData::level3, table) << "the table keeps its own order";
}

// A launch with laver and type only selects: course 3 keeps the 7-minute limit and level 1's
// help; on the menu itself a course 2 or 3 release gives the 4-minute one.
TEST_F(SixStepGame, LaunchPreselectionRunsNoHandler) {
    lib->registerClass<sixstep::Menu>("sixstepMenu");
    auto menu = lib->create<sixstep::Menu>("sixstepMenu");
    ASSERT_TRUE(menu);
    menu->init(true);
    // With both laver and type given, the menu moves on to "check" by itself. The limit of 420 and
    // the help of level 1 show that selecting course 3 and level 4 ran no button handler.
    menu->setData({{"laver", "4"}, {"type", "3"}, {"pc_type", "0"}});
    ASSERT_NE(lastSwitch(), nullptr);
    EXPECT_EQ(lastSwitch()->name, "check");
    EXPECT_EQ(lastSwitch()->data["laver"], nlohmann::json::array({"4단계", 4}));
    EXPECT_EQ(lastSwitch()->data["type"], nlohmann::json::array({"3과정", 3}));
    EXPECT_EQ(lastSwitch()->data["time"], nlohmann::json::array({"7분", 420}));
    EXPECT_EQ(lastSwitch()->data["all"], nlohmann::json::array({"10문제", 10}));
    EXPECT_EQ(menu->getChild<tq::TextField>("cont_txt")->text(), sixstep::LevelsData::help[1]);

    auto fresh = lib->create<sixstep::Menu>("sixstepMenu");
    fresh->init(true);
    // lastSwitch still holds the first menu's switch, so staying on the menu is shown by the
    // unchanged count.
    const auto before = switches.size();
    fresh->setData({{"laver", "2"}});
    EXPECT_EQ(switches.size(), before) << "no type: the menu stays";
    for (int course : {2, 3}) {
        // Courses count from 1 and the buttons from 0, so course 2 is type[1].
        auto& b = *fresh->type[static_cast<std::size_t>(course - 1)];
        b.setCheck(true);
        b.typeCode = 0;
        // Calling chang directly runs the handler that the launch skipped, and this is what brings
        // the limit down to 240 seconds.
        b.chang(b);
        fresh->nextPage();
        EXPECT_EQ(lastSwitch()->data["time"], nlohmann::json::array({"4분", 240})) << course;
        EXPECT_EQ(lastSwitch()->data["laver"], nlohmann::json::array({"2단계", 2}));
    }
}

// One problem read aloud through the game, mixed block by block into sixstep_problem.wav
// beside the test, so the reading can be heard.
TEST_F(SixStepGame, OneProblemIsHeardAsTheGameReadsIt) {
    Data::all = 1;
    game->setData(nlohmann::json::array({kTwo[0]}));
    std::vector<float> audio, block(2 * tq::Mixer::kBlockFrames);
    // The buffer holds two samples per frame, so this bound is 60 seconds of stereo at 44100 Hz.
    // It ends the loop if the answer never opens.
    while (!answerOpen() && audio.size() < 2 * 44100 * 60) {
        tq::Mixer::get().mix(block);
        audio.insert(audio.end(), block.begin(), block.end());
        // The clock moves by the length of one mixed block, which keeps the game's time in step
        // with the sound collected.
        clock().advance(tq::Mixer::kBlockMs);
    }
    ASSERT_TRUE(answerOpen());
    float peak = 0;
    double loud = 0;
    for (float v : audio) {
        peak = std::fmax(peak, std::fabs(v));
        // The comparison adds 1 or 0, so loud counts the samples above 0.05. As a double it also
        // keeps the later division from being an integer one.
        loud += std::fabs(v) > 0.05f;
    }
    EXPECT_GT(peak, 0.2f);
    EXPECT_GT(loud / audio.size(), 0.05) << "speech through much of the reading";
    std::ofstream out("sixstep_problem.wav", std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The RIFF size leaves out its own 8 bytes: 4 for "WAVE", 24 for the fmt chunk and 8 for the
    // data header make 36, plus 2 bytes per sample.
    u32(36 + static_cast<std::uint32_t>(audio.size() * 2));
    out.write("WAVEfmt ", 8);
    // In order: chunk length 16, PCM, two channels, sample rate, bytes per second, 4 bytes per
    // frame, 16 bits per sample.
    u32(16), u16(1), u16(2), u32(44100), u32(44100 * 4), u16(4), u16(16);
    out.write("data", 4);
    u32(static_cast<std::uint32_t>(audio.size() * 2));
    // Clamping comes before scaling: a mixed sample of 1.5 would give 49151, which does not fit 16
    // signed bits, while clamped it gives 32767.
    for (float v : audio) u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(std::fmax(-1.0f, std::fmin(1.0f, v)) * 32767))));
}

}  // namespace
