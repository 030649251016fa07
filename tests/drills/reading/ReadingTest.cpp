// The abacus-reading drill: the numbers of each level, and the game view on the practice abacus:
// the number on the rods, the typed value matched exactly, commas included.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "drills/reading/Views.h"
#include "platform/app/Harness.h"
#include "platform/art/Library.h"
#include "platform/display/Stage.h"
#include "platform/io/Files.h"
#include "platform/io/Folders.h"
#include "platform/module/Loader.h"
#include "shell/ExtEvent.h"
#include "tests/fixtures/TempDir.h"
#include "platform/render/Image.h"
#include "src/problem/Data.h"
#include "src/problem/IssuesCore.h"
#include "src/student/kit/KitClasses.h"

namespace reading {
namespace {

using practice::Data;
using problem::IssuesCore;

TEST(ReadingNumbers, EachLevelGivesTwentyNumbersOfItsDigitsWithoutALeadingZero) {
    const auto saved = IssuesCore::random;
    for (unsigned seed = 1; seed <= 40; ++seed) {
        std::mt19937 gen(seed);
        std::uniform_real_distribution<double> u(0, 1);
        IssuesCore::random = [&] { return u(gen); };
        for (int n = 1; n <= 5; ++n) {
            const auto numbers = LevelsData::data(n);
            ASSERT_EQ(numbers.size(), 20u) << n;
            for (auto v : numbers) {
                const auto text = std::to_string(v);
                EXPECT_EQ(text.size(), static_cast<std::size_t>(n)) << "seed " << seed << " level " << n << ": " << v;
            }
        }
    }
    IssuesCore::random = saved;
}

TEST(ReadingNumbers, AnArrangementHoldsEachDigitOnceAndTheEndCountsTwice) {
    const auto saved = IssuesCore::random;
    // Always the last place, or the one before it: both put the digit at the end.
    for (double r : {0.999, 0.0}) {
        IssuesCore::random = [r] { return r; };
        EXPECT_EQ(LevelsData::nansu(1), r > 0.5 ? "123456789" : "987654321");
        EXPECT_EQ(LevelsData::nansu(0), r > 0.5 ? "0123456789" : "9876543210");
    }
    // Length 2 gives four places: 0.5 draws place 2, the end.
    IssuesCore::random = [] { return 0.5; };
    const auto mid = LevelsData::nansu(0);
    std::string sorted = mid;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, "0123456789");
    EXPECT_EQ(mid.substr(0, 2), "01");
    IssuesCore::random = saved;
}

TEST(ReadingNumbers, HelpTextsByLevel) {
    EXPECT_EQ(LevelsData::help(1), "일의 자리 수를 읽고\n답을 기입하는 방법입니다.");
    EXPECT_EQ(LevelsData::help(3), "백의 자리 수를 읽고\n답을 기입하는 방법입니다.");
    EXPECT_EQ(LevelsData::help(4), "천의 자리 수를 읽고\n답을 기입하는 방법입니다.\n컴마(,)를 정확히 찍어 주셔야 합니다.");
    EXPECT_EQ(LevelsData::help(5).substr(0, 3), "만");
}

std::string rods(const zupan::ZupanFrame& frame) {
    std::string out;
    for (int i = frame.rodCount() - 1; i >= 0; --i) {
        const int n = frame.rod(i)->num();
        out += n == 20 ? 'L' : static_cast<char>('0' + n % 10);
    }
    return out;
}

class ReadingGame : public ::testing::Test {
public:
    void SetUp() override {
        art = tq::Library::parse(tq::readFile(READING_ART).value());
        practice::registerKitClasses(*art);
        practice::sixstep::MyTimer::registerClass(*art);
        zupan::practice_c::ZupanRobot::registerClasses(*art);
        art->registerClass<Game>("readingGame");
        game = art->create<Game>("readingGame");
        ASSERT_TRUE(game && game->zupan && game->Text && game->bg);
        h.stage().addChild(game);
        game->init(nullptr);
        practice::Main::child = [this](const std::string& name, const nlohmann::json& data) { switches.push_back({name, data}); };
        Data::all = 3;
        Data::time = 240;
    }
    void TearDown() override {
        if (game) game->cancelPlay();
        practice::Main::child = nullptr;
    }
    void answer(const std::string& text) {
        game->Text->setText(text);
        game->nextPage();
    }

    tq::Harness h{1024, 768};
    std::shared_ptr<tq::Library> art;
    std::shared_ptr<Game> game;
    std::vector<std::pair<std::string, nlohmann::json>> switches;
};

TEST_F(ReadingGame, FourThousandSeventyOneOnFiveRodsWantsItsComma) {
    Data::laver = {4};
    game->setData(nlohmann::json::array({4071, 73421, 1000}));
    EXPECT_EQ(game->zupan->zusan->rodCount(), 5);
    EXPECT_DOUBLE_EQ(game->zupan->x(), 70);
    EXPECT_DOUBLE_EQ(game->bg->width(), game->zupan->zusan->width());
    EXPECT_DOUBLE_EQ(game->next->x(), game->bg->x() + game->bg->width() + 6);
    EXPECT_TRUE(game->indicators[3]->check() == false);
    // Before the number stands on the abacus Enter does nothing.
    answer("4,071");
    EXPECT_EQ(game->daanNums[0], nlohmann::json({"4,071", ""}));
    EXPECT_EQ(rods(*game->zupan->zusan), "00000");
    EXPECT_FALSE(game->Text->visible());
    h.advance(600);
    EXPECT_TRUE(game->Text->visible());
    EXPECT_EQ(rods(*game->zupan->zusan), "04071");
    EXPECT_FALSE(game->zupan->getChildAt(2)->visible());
    EXPECT_TRUE(h.screenshot("reading-game-4071.png"));

    answer("4071");
    EXPECT_EQ(game->daanNums[0], nlohmann::json({"4,071", ""}));
    EXPECT_EQ(game->Text->text(), "");
    EXPECT_EQ(rods(*game->zupan->zusan), "04071");
    answer("");
    EXPECT_EQ(game->numb->text(), "1");

    answer("4,071");
    EXPECT_EQ(game->daanNums[0], nlohmann::json({"4,071", "4,071"}));
    EXPECT_EQ(game->Text->textColor(), 0xFF3300u);
    answer("4,071");  // the right answer stays for 500 ms; Enter does nothing then
    EXPECT_EQ(game->numb->text(), "1");
    h.advance(600);
    EXPECT_EQ(game->numb->text(), "2");
    EXPECT_EQ(rods(*game->zupan->zusan), "00000");
    h.advance(600);
    EXPECT_EQ(rods(*game->zupan->zusan), "73421");
    answer("73,421");
    h.advance(1200);
    EXPECT_EQ(rods(*game->zupan->zusan), "01000");
    answer("1,000");
    h.advance(600);
    ASSERT_EQ(switches.size(), 1u);
    EXPECT_EQ(switches[0].first, "end");
    EXPECT_EQ(switches[0].second, nlohmann::json::array({{"4,071", "4,071"}, {"73,421", "73,421"}, {"1,000", "1,000"}}));
}

TEST_F(ReadingGame, ThreeRodsTakeNoCommaAndTheClockEndsTheGame) {
    Data::laver = {3};
    Data::time = 3;
    game->setData(nlohmann::json::array({305, 999, 120}));
    EXPECT_EQ(game->zupan->zusan->rodCount(), 3);
    EXPECT_DOUBLE_EQ(game->zupan->x(), 120);
    h.advance(600);
    EXPECT_EQ(rods(*game->zupan->zusan), "305");
    answer("305");
    EXPECT_EQ(game->daanNums[0][1], "305");
    h.advance(3000);
    ASSERT_EQ(switches.size(), 1u);
    EXPECT_EQ(switches[0].second, nlohmann::json::array({{"305", "305"}, {"999", ""}, {"120", ""}}));
}

TEST(ReadingMenu, TheTimeLabelFollowsTheChosenLevel) {
    tq::Harness h{1024, 768};
    auto art = tq::Library::parse(tq::readFile(READING_ART).value());
    practice::registerKitClasses(*art);
    art->registerClass<Menu>("readingMenu");
    auto menu = art->create<Menu>("readingMenu");
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->time0->text(), "2분");
    const char* minutes[] = {"2분", "2분", "3분", "4분", "4분"};
    for (int level = 1; level <= 5; ++level) {
        auto& b = *menu->levelButtons[static_cast<std::size_t>(level - 1)];
        b.setCheck(true);
        b.typeCode = 0;
        b.chang(b);
        EXPECT_EQ(menu->time0->text(), minutes[level - 1]) << level;
        EXPECT_EQ(menu->cont_txt->text(), LevelsData::help(level)) << level;
    }
    // Over level 1 with level 5 chosen: its help text, the chosen level's time.
    auto& first = *menu->levelButtons[0];
    first.typeCode = 3;
    first.overChang(first);
    EXPECT_EQ(menu->cont_txt->text(), LevelsData::help(1));
    EXPECT_EQ(menu->time0->text(), "4분");
}

TEST(ReadingModule, TheLogHookTakesTextOnlyAndCapsIt) {
    TempDir dir;
    tq::Harness h{1024, 768};
    tq::Folders::setInstall(std::getenv("TQ_INSTALL_DIR"));
    tq::Folders::setStorage(dir / "storage");
    auto loader = std::make_shared<tq::Loader>();
    h.stage().addChild(loader);
    loader->load("app:/resource/images/main_office/fla/student_jupan_seereading2.mod", {{"pc_div", "700"}});
    h.advance(3000);
    ASSERT_TRUE(h.find("practice.menu", loader.get())) << h.message();
    auto send = [&](const nlohmann::json& data) {
        ExtEvent e("ADD_LOG", data);
        loader->content()->dispatchEvent(e);
    };
    send({{"log", "hello"}});
    EXPECT_TRUE(h.traced("Main.hndl_addLog.0  t_log: hello"));
    send({{"log", std::string(2000, 'x')}});
    EXPECT_TRUE(h.traced("Main.hndl_addLog.0  t_log: " + std::string(500, 'x')));
    EXPECT_FALSE(h.traced(std::string(501, 'x')));
    h.clearTrace();
    send({{"log", 42}});
    send({{"log", {{"cmd", "x"}}}});
    send(nlohmann::json::array());
    EXPECT_FALSE(h.traced("Main.hndl_addLog.0"));
    loader->unloadAndStop();
    tq::Folders::reset();
}

}  // namespace
}  // namespace reading
