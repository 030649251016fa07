// The pairs-and-complements drill: its level tables, the board text of a row, the game against
// the built voice module's reader on the virtual clock, and the check view's draw pool.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "drills/pairs/Views.h"
#include "platform/app/Harness.h"
#include "platform/art/Library.h"
#include "platform/display/Stage.h"
#include "platform/io/Files.h"
#include "platform/io/Folders.h"
#include "platform/module/Loader.h"
#include "src/problem/Data.h"
#include "src/problem/IssuesCore.h"
#include "src/problem/speech/VoiceRoot.h"
#include "src/student/MyData.h"
#include "src/student/kit/KitClasses.h"
#include "tests/fixtures/TempDir.h"

namespace pairs {
namespace {

using practice::Data;

// The built voice module's reader, with every sequence the game plays kept in order.
class Recorder : public speech::DictationReader {
public:
    // The game may set complete after this object is built, so the callback looks it up when a
    // sequence ends instead of copying it now.
    explicit Recorder(speech::DictationReader* real) : real_(real) {
        real_->complete = [this] {
            if (complete) complete();
        };
    }
    std::vector<speech::Sequence> played;

    // Copied before it is moved on to the real reader, so the list already holds the sequence if
    // playing it calls back at once.
    void play(speech::Sequence seq) override {
        played.push_back(seq);
        real_->play(std::move(seq));
    }
    void stop() override { real_->stop(); }
    void setPause(bool resume) override { real_->setPause(resume); }
    double leftPeak() const override { return real_->leftPeak(); }
    double rightPeak() const override { return real_->rightPeak(); }
    void timePlay(std::function<void(const std::string&)> fn, double ms, std::string arg) override {
        real_->timePlay(std::move(fn), ms, std::move(arg));
    }
    void timeClose() override { real_->timeClose(); }
    void setTime(int level, int k, double ms) override { real_->setTime(level, k, ms); }
    double getTime(int level, int k) const override { return real_->getTime(level, k); }
    void setMent(bool tenFirst) override { real_->setMent(tenFirst); }
    // The builders are passed through without being recorded. A test can therefore ask for the
    // sequence it expects without adding to played.
    speech::Sequence getSound(int p, long long v, int l, int r, int rs) override { return real_->getSound(p, v, l, r, rs); }
    speech::Sequence getSoundDaan(int p, long long a) override { return real_->getSoundDaan(p, a); }
    speech::Sequence getSoundNumber(int p) override { return real_->getSoundNumber(p); }
    speech::Sequence getSoundWenti(int p, long long v, bool s) override { return real_->getSoundWenti(p, v, s); }
    speech::Sequence getSoundHelp(int p, int v, int l, int r, int rs) override { return real_->getSoundHelp(p, v, l, r, rs); }
    speech::Sequence getSoundLaver(int k, const std::vector<int>& row, bool a, bool t) override {
        return real_->getSoundLaver(k, row, a, t);
    }
    speech::Sequence getSoundLaverDaan(int k, const std::vector<int>& row, bool q, bool t) override {
        return real_->getSoundLaverDaan(k, row, q, t);
    }
    speech::Sequence getSoundLaverDaan2(int k, const std::vector<int>& row) override { return real_->getSoundLaverDaan2(k, row); }

private:
    // Not owned: it belongs to the loaded voice module, so the loader has to keep that module for
    // as long as anything plays through here.
    speech::DictationReader* real_;
};

// A sequence as its cues describe themselves: builders may make new cues at every call.
std::vector<std::string> cues(const speech::Sequence& seq) {
    std::vector<std::string> out;
    for (const auto& s : seq)
        out.push_back(s ? std::to_string(s->code()) + " " + std::to_string(s->start()) + "-" + std::to_string(s->end()) + " " + s->data() : "-");
    return out;
}

// The classes are registered under their names in the art before anything is created, so that
// create can hand back a Game, MenuCheck or Menu.
std::shared_ptr<tq::Library> drillArt() {
    auto library = tq::Library::parse(tq::readFile(PAIRS_ART).value());
    practice::registerKitClasses(*library);
    practice::sixstep::MyTimer::registerClass(*library);
    library->registerClass<Game>("pairsGame");
    library->registerClass<MenuCheck>("pairsCheck");
    library->registerClass<Menu>("pairsMenu");
    return library;
}

// Level 1 joins the four pairs that make 5 and the nine that make 10, hence 13 rows. Level 6 has
// the four large complements twice, with a third number of 7 or 6 that selects the subtracting or
// the adding wording.
TEST(PairsLevels, EachLevelDrawsItsRowsOnceInANewOrder) {
    struct Case {
        int level;
        std::size_t count;
        std::set<Row> rows;
    } cases[] = {
        {1, 13, {{1, 4}, {2, 3}, {3, 2}, {4, 1}, {1, 9}, {2, 8}, {3, 7}, {4, 6}, {5, 5}, {6, 4}, {7, 3}, {8, 2}, {9, 1}}},
        {2, 4, {{1, 4}, {2, 3}, {3, 2}, {4, 1}}},
        {3, 4, {{1, 4}, {2, 3}, {3, 2}, {4, 1}}},
        {4, 9, {{1, 9}, {2, 8}, {3, 7}, {4, 6}, {5, 5}, {6, 4}, {7, 3}, {8, 2}, {9, 1}}},
        {5, 9, {{1, 9}, {2, 8}, {3, 7}, {4, 6}, {5, 5}, {6, 4}, {7, 3}, {8, 2}, {9, 1}}},
        {6, 8, {{6, 4, 7}, {7, 3, 7}, {8, 2, 7}, {9, 1, 7}, {6, 4, 6}, {7, 3, 6}, {8, 2, 6}, {9, 1, 6}}},
    };
    for (const auto& c : cases) {
        const auto drawn = LevelsData::data(c.level);
        // The count and the set together rule out repeats: a row drawn twice would leave the set
        // short of one that is expected.
        EXPECT_EQ(drawn.size(), c.count) << c.level;
        EXPECT_EQ(std::set<Row>(drawn.begin(), drawn.end()), c.rows) << c.level;
        for (const auto& r : drawn) {
            const int sum = r[0] + r[1];
            EXPECT_TRUE(c.level == 1 ? sum == 5 || sum == 10 : sum == (c.level <= 3 ? 5 : 10)) << c.level;
        }
    }
    // A level past the last gives no rows.
    EXPECT_TRUE(LevelsData::data(7).empty());
}

// The board texts by the table of the rules: filled-in text, then each coloured character.
TEST(PairsBoard, RuleTextsFilledInAndColoured) {
    using M = LevelsData::Mark;
    // Mark positions count characters, not bytes, and end is one past the last. In "5의 보수는 5" the
    // answer is character 7, so its mark is 7 to 8. A mark without a colour changes only the size;
    // here it covers the two line breaks under the heading.
    struct Case {
        int level;
        Row row;
        bool tenFirst, shown;
        std::string text;
        std::vector<M> marks;
    } cases[] = {
        {1, {5, 5}, false, true, "5의 보수는 5", {{0, 1, 35, 0xFFFF00}, {7, 8, 35, 0xFF4400}}},
        {1, {2, 3}, false, false, "2의 짝은 ?", {{0, 1, 35, 0xFFFF00}}},
        {2, {3, 2}, false, false, " 3 을 더할 때는,\n\n① 5를 더해주고\n② 3의 짝 ? 을 빼준다.",
         {{1, 2, 22, 0xFFFF00}, {13, 14, 22, 0x00FF00}, {23, 24, 22, 0x00FF00}, {11, 13, 10, std::nullopt}}},
        {2, {3, 2}, false, true, " 3 을 더할 때는,\n\n① 5를 더해주고\n② 3의 짝 2 를 빼준다.",
         {{1, 2, 22, 0xFFFF00}, {13, 14, 22, 0x00FF00}, {23, 24, 22, 0x00FF00}, {11, 13, 10, std::nullopt}, {30, 31, 22, 0xFF4400}}},
        {4, {3, 7}, false, true, " 3 을 더할 때는,\n\n① 3의 보수 7 을 빼주고\n② 10을 더해준다.",
         {{1, 2, 22, 0xFFFF00}, {13, 14, 22, 0x00FF00}, {29, 30, 22, 0x00FF00}, {11, 13, 10, std::nullopt}, {21, 22, 22, 0xFF4400}}},
        // The "1" of "10을" is not the digit a: only the heading's 1 is yellow.
        {4, {1, 9}, true, false, " 1 을 더할 때는,\n\n① 10을 더해주고\n② 1의 보수 ? 을 빼준다.",
         {{1, 2, 22, 0xFFFF00}, {13, 14, 22, 0x00FF00}, {24, 25, 22, 0x00FF00}, {11, 13, 10, std::nullopt}}},
        {6, {8, 2, 7}, true, false, " 8 을 뺄 때는,\n\n① 10을 빼주고\n② 5를 이용해서\n   8의 보수 ? 을 더해준다.",
         {{1, 2, 22, 0xFFFF00}, {12, 13, 22, 0x00FF00}, {22, 23, 22, 0x00FF00}, {10, 12, 10, std::nullopt}}},
        {6, {8, 2, 6}, true, false, " 8 을 더할 때는,\n\n① 10을 더해주고\n② 5에서\n   8의 보수 ? 을 빼준다.",
         {{1, 2, 22, 0xFFFF00}, {13, 14, 22, 0x00FF00}, {24, 25, 22, 0x00FF00}, {11, 13, 10, std::nullopt}}},
        {6, {8, 2, 6}, false, false, " 8 을 더할 때는,\n\n① 5에서\n   8의 보수 ? 을 빼주고\n② 10을 더해준다.",
         {{1, 2, 22, 0xFFFF00}, {13, 14, 22, 0x00FF00}, {36, 37, 22, 0x00FF00}, {11, 13, 10, std::nullopt}}},
    };
    for (const auto& c : cases) {
        const auto b = LevelsData::board(c.level, c.row, c.tenFirst, c.shown);
        EXPECT_EQ(b.text, c.text) << c.level << " " << c.row[0];
        // Must stop on a mismatch, since the loop below uses one index for both lists.
        ASSERT_EQ(b.marks.size(), c.marks.size()) << c.level << " " << c.row[0];
        for (std::size_t i = 0; i < c.marks.size(); ++i) {
            EXPECT_EQ(b.marks[i].begin, c.marks[i].begin) << c.level << " " << c.row[0] << " mark " << i;
            EXPECT_EQ(b.marks[i].end, c.marks[i].end) << c.level << " " << c.row[0] << " mark " << i;
            EXPECT_EQ(b.marks[i].size, c.marks[i].size) << c.level << " " << c.row[0] << " mark " << i;
            EXPECT_EQ(b.marks[i].color, c.marks[i].color) << c.level << " " << c.row[0] << " mark " << i;
        }
    }
}

// Runs the real game with the real voice module on a virtual clock. The recorder between them
// keeps what was played, and switches keeps each change of view the game asks for.
class PairsGame : public ::testing::Test {
public:
    void SetUp() override {
        tq::Folders::setInstall(std::getenv("TQ_INSTALL_DIR"));
        tq::Folders::setStorage(dir / "storage");
        loader = std::make_shared<tq::Loader>();
        h.stage().addChild(loader);
        loader->load("app:/resource/images/main_office/fla/voice.mod");
        // Gives the loader time to finish; only then is there content to take the reader from.
        h.advance(2000);
        auto root = std::dynamic_pointer_cast<speech::VoiceRoot>(loader->content());
        ASSERT_TRUE(root);
        auto* real = dynamic_cast<speech::DictationReader*>(root->sound());
        ASSERT_TRUE(real);
        reader = std::make_unique<Recorder>(real);
        art = drillArt();
        game = art->create<Game>("pairsGame");
        ASSERT_TRUE(game);
        h.stage().addChild(game);
        // The game plays through the recorder, so this has to come before any setData starts a
        // question.
        game->init(reader.get());
        game->setMent(false);
        // The game leaves a view through this shared callback. Here it only notes the name and
        // data, so no other view opens.
        practice::Main::child = [this](const std::string& name, const nlohmann::json& data) { switches.push_back({name, data}); };
        // These settings are shared by the whole program and outlive a test, so every test starts
        // from the same values and changes them before its own setData.
        Data::laver = {1};
        Data::all = 2;
        Data::time = 120;
    }
    void TearDown() override {
        // TearDown also runs when SetUp gave up halfway, so game may still be null. Otherwise it
        // is stopped before the voice module it plays through is unloaded.
        if (game) game->cancelPlay();
        // The callback holds this fixture, so it must not stay behind after the test.
        practice::Main::child = nullptr;
        loader->unloadAndStop();
        tq::Folders::reset();
    }
    // Lets time pass until the answer field opens (at most 20 s).
    bool untilInput() {
        for (int i = 0; i < 200; ++i) {
            // The field counts as open only once it also has the focus; being visible is not
            // enough.
            if (game->Text->visible() && game->Text->stage() && game->Text->stage()->focus() == game->Text.get()) return true;
            h.advance(100);
        }
        return false;
    }
    // Sets the text and submits it directly, whether or not the field is open. That lets a test
    // submit at moments when the game must ignore it.
    void answer(const std::string& digit) {
        game->Text->setText(digit);
        game->nextPage();
    }

    TempDir dir;
    tq::Harness h{1024, 768};
    std::shared_ptr<tq::Loader> loader;
    std::unique_ptr<Recorder> reader;
    std::shared_ptr<tq::Library> art;
    std::shared_ptr<Game> game;
    std::vector<std::pair<std::string, nlohmann::json>> switches;
};

TEST_F(PairsGame, RightAndWrongAnswersWithTheirPhrasesInOrder) {
    // A row's second number is the answer: 7 for the first problem, 3 for the second.
    game->setData(nlohmann::json::array({{3, 7}, {2, 3}}));
    // The game plays a row's sequence from its fourth cue on, so the first three are cut off
    // before comparing.
    auto question = [&](const Row& row) {
        auto q = reader->getSoundLaver(1, row, false, false);
        q.erase(q.begin(), q.begin() + 3);
        return q;
    };
    // Enter while the number and the question are said does nothing.
    h.advance(500);
    // Even the right digit must have no effect this early: the checks below still find the first
    // problem unanswered, with just its number and question played.
    answer("7");
    ASSERT_TRUE(untilInput());
    ASSERT_EQ(reader->played.size(), 2u);
    EXPECT_EQ(cues(reader->played[0]), cues(reader->getSoundNumber(0)));
    EXPECT_EQ(cues(reader->played[1]), cues(question({3, 7})));
    EXPECT_EQ(game->num->text(), "1");
    EXPECT_EQ(game->help()->text(), "3의 보수는 ?");

    // A wrong digit: its phrase, the input emptied, then the question again, not the number.
    answer("4");
    EXPECT_EQ(game->Text->textColor(), 0x003333u);
    // An entry pairs the right answer with what was typed.
    EXPECT_EQ(game->daanNums[0], nlohmann::json({7, 4}));
    ASSERT_EQ(reader->played.size(), 3u);
    EXPECT_EQ(cues(reader->played[2]), cues(reader->getSoundLaverDaan(1, {7, 4}, false, false)));
    answer("5");  // pending: nothing happens
    EXPECT_EQ(reader->played.size(), 3u);
    ASSERT_TRUE(untilInput());
    ASSERT_EQ(reader->played.size(), 4u);
    EXPECT_EQ(cues(reader->played[3]), cues(question({3, 7})));
    // The wrong digit is cleared from the entry as well as from the field, so running out of time
    // now would report the problem as unanswered.
    EXPECT_EQ(game->daanNums[0], nlohmann::json({7, ""}));

    // The right digit: red, the board shows the answer, the phrase, then the next number.
    answer("7");
    EXPECT_EQ(game->Text->textColor(), 0xFF3300u);
    EXPECT_EQ(game->help()->text(), "3의 보수는 7");
    const auto runs = game->help()->textRuns();
    ASSERT_EQ(runs.size(), 2u);
    // The answer stands after the seven characters of "3의 보수는 ", with the colour and size the
    // board table gives it.
    EXPECT_EQ(runs[1].begin, 7);
    EXPECT_EQ(runs[1].format.color, 0xFF4400u);
    EXPECT_EQ(runs[1].format.size, 35.0);
    EXPECT_TRUE(h.screenshot("pairs-game-right.png"));
    EXPECT_EQ(cues(reader->played[4]), cues(reader->getSoundLaverDaan(1, {7, 7}, false, false)));
    answer("7");  // from a right answer to the next input: nothing
    EXPECT_EQ(reader->played.size(), 5u);
    ASSERT_TRUE(untilInput());
    EXPECT_EQ(game->num->text(), "2");
    EXPECT_EQ(cues(reader->played[5]), cues(reader->getSoundNumber(1)));
    EXPECT_EQ(cues(reader->played[6]), cues(question({2, 3})));
    EXPECT_EQ(game->help()->text(), "2의 짝은 ?");

    answer("3");
    // The last answer's phrase is still to be said, so the end view must not be called for at
    // once.
    ASSERT_TRUE(switches.empty());
    h.advance(6000);
    ASSERT_EQ(switches.size(), 1u);
    EXPECT_EQ(switches[0].first, "end");
    // The result holds the final answers only; the first problem's wrong 4 has been replaced by
    // the 7.
    EXPECT_EQ(switches[0].second, nlohmann::json::array({{7, 7}, {3, 3}}));
}

// A typed 0 has to be kept apart from an empty entry: it is stored as the number 0 and judged
// wrong, while "" means not answered.
TEST_F(PairsGame, ATypedZeroIsWrongAndTheGameGoesOn) {
    // Replaces the fixture's level 1 before setData reads it, so the board uses level 2's wording.
    Data::laver = {2};
    game->setData(nlohmann::json::array({{1, 4}, {2, 3}}));
    ASSERT_TRUE(untilInput());
    EXPECT_EQ(game->help()->text(), " 1 을 더할 때는,\n\n① 5를 더해주고\n② 1의 짝 ? 을 빼준다.");
    answer("0");
    EXPECT_EQ(game->daanNums[0], nlohmann::json({4, 0}));
    EXPECT_EQ(cues(reader->played.back()), cues(reader->getSoundLaverDaan(2, {4, 0}, false, false)));
    // The phrase without a number word ends, the wrong feedback follows, the question again.
    ASSERT_TRUE(untilInput());
    EXPECT_EQ(game->num->text(), "1");
    EXPECT_EQ(game->daanNums[0], nlohmann::json({4, ""}));
    EXPECT_EQ(game->help()->text(), " 1 을 더할 때는,\n\n① 5를 더해주고\n② 1의 짝 ? 을 빼준다.");
}

// Nobody answers, so the five-second clock alone ends the game. Every row is still reported,
// including those never reached.
TEST_F(PairsGame, TheClockEndsTheGameWithEveryRow) {
    Data::all = 3;
    Data::time = 5;
    Data::laver = {6};
    game->setData(nlohmann::json::array({{9, 1, 7}, {9, 1, 6}, {6, 4, 6}}));
    // Indicators count from 0, so level 6 is the sixth, at index 5.
    EXPECT_TRUE(game->indicators[5]->enabled() == false);
    EXPECT_EQ(game->heiban->currentFrameLabel(), "f6");
    h.advance(6000);
    ASSERT_EQ(switches.size(), 1u);
    EXPECT_EQ(switches[0].first, "end");
    // Each row gives its second number with an empty answer: 1, 1 and 4.
    EXPECT_EQ(switches[0].second, nlohmann::json::array({{1, ""}, {1, ""}, {4, ""}}));
    // More time must not report the end a second time.
    h.advance(5000);
    EXPECT_EQ(switches.size(), 1u);
}

// Ten problems in the two minutes with time to think: a pupil who answers each question right
// 2 s after the input opens finishes all ten within 90 s, at every level and in both wordings
// (student_cls0 complement first, student_cls1 ten first). The rows are the level's longest
// to say first, so the game is the slowest ten a draw can give.
TEST_F(PairsGame, APupilTakingTwoSecondsAnAnswerFinishesTenProblemsWithin90Seconds) {
    // Adds up the cue lengths in milliseconds; a null step takes no time.
    auto spoken = [](const speech::Sequence& seq) {
        double ms = 0;
        for (const auto& c : seq) ms += c ? c->length : 0;
        return ms;
    };
    Data::all = 10;
    Data::time = 120;
    // One game object plays all twelve combinations, so each setData must also start cleanly after
    // a finished game.
    for (bool tenFirst : {false, true}) {
        game->setMent(tenFirst);
        for (int level = 1; level <= 6; ++level) {
            Data::laver = {level};
            auto rows = LevelsData::data(level);
            // A row's cost is its question plus the phrase for a right answer. Level 6 rows name
            // their own wording in the third number; elsewhere the level itself selects it.
            auto say = [&](const Row& r) {
                const int kind = level == 6 ? r[2] : level;
                return spoken(reader->getSoundLaver(kind, r, false, false)) +
                       spoken(reader->getSoundLaverDaan(kind, {r[1], r[1]}, false, false));
            };
            std::stable_sort(rows.begin(), rows.end(), [&](const Row& a, const Row& b) { return say(a) > say(b); });
            nlohmann::json drawn = nlohmann::json::array();
            // Levels with fewer than ten rows start over from the longest. With four rows, the
            // first two come up three times and the others twice.
            for (std::size_t i = 0; i < 10; ++i) drawn.push_back(rows[i % rows.size()]);
            // An end left from the previous level would stop the loop below before its first
            // answer.
            switches.clear();
            double elapsed = 0;
            // All waiting goes through here, so elapsed is the full length of the game on the
            // virtual clock.
            auto wait = [&](double ms) {
                h.advance(ms);
                elapsed += ms;
            };
            game->setData(drawn);
            for (int problem = 0; problem < 10 && switches.empty(); ++problem) {
                // Steps of 10 ms keep the error per question small; after 20 s without an open
                // field it goes on anyway and the checks below fail.
                for (int i = 0; i < 2000 && !(game->Text->visible() && game->Text->stage()->focus() == game->Text.get()); ++i)
                    wait(10);
                // The pupil's thinking time: over ten problems it uses 20 of the 90 seconds.
                wait(2000);
                answer(std::to_string(drawn[static_cast<std::size_t>(problem)][1].get<int>()));
            }
            // Allows up to 30 s for the last phrase and the switch to the end view.
            for (int i = 0; i < 3000 && switches.empty(); ++i) wait(10);
            const double seconds = elapsed / 1000;
            ASSERT_EQ(switches.size(), 1u) << "level " << level;
            int right = 0;
            // An entry is right when the typed digit equals the answer, so the sum counts right
            // answers.
            for (const auto& r : switches[0].second) right += r[0] == r[1];
            EXPECT_EQ(right, 10) << (tenFirst ? "ten first" : "complement first") << ", level " << level << ": "
                                 << seconds << " s";
            EXPECT_LE(seconds, 90) << (tenFirst ? "ten first" : "complement first") << ", level " << level;
        }
    }
}

// Level 1 has 13 rows and a game takes 20, so a pass runs over from one game into the next. The
// pool has to carry the rest along, so that no row comes back before the others have had their
// turn.
TEST_F(PairsGame, ThePoolGoesOnInWholePassesAcrossGames) {
    auto check = art->create<MenuCheck>("pairsCheck");
    ASSERT_TRUE(check);
    // Each setting is a label and its value: the labels make up the title, the values go into the
    // shared settings.
    check->setData({{"laver", {"1단계", 1}}, {"time", {"2분", 120}}, {"all", {"20문제", 20}}});
    EXPECT_EQ(Data::title, "1단계 20문제 제한시간 2분");
    EXPECT_EQ(practice::MyData::laver, 1);
    EXPECT_EQ(Data::time, 120u);
    EXPECT_EQ(check->cont_txt->text(), LevelsData::help[1]);
    const auto first = check->wenti();
    ASSERT_EQ(first.size(), 20u);
    // The first 13 problems are one whole pass, so none of them may repeat.
    std::set<nlohmann::json> pass(first.begin(), first.begin() + 13);
    EXPECT_EQ(pass.size(), 13u);
    // Two passes make 26 rows; 20 are used and 6 remain.
    EXPECT_EQ(check->wentis.size(), 6u);
    // The next game through the end view starts with the six left over.
    const auto left = check->wentis;
    const auto second = check->wenti();
    ASSERT_EQ(second.size(), 20u);
    for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(second[i], left[i]);
    // The second pass is split over the two games: seven rows at the end of the first and six at
    // the start of the second, together all 13 again.
    std::set<nlohmann::json> secondPass(first.begin() + 13, first.end());
    for (std::size_t i = 0; i < 6; ++i) secondPass.insert(second[i]);
    EXPECT_EQ(secondPass.size(), 13u);
    // Back through the menu the pool starts again.
    check->setData({{"laver", {"1단계", 1}}, {"time", {"2분", 120}}, {"all", {"20문제", 20}}});
    EXPECT_TRUE(check->wentis.empty());
}

// Tests the menu by itself, without voice or game; the switches it asks for are recorded as in the
// game's fixture.
class PairsMenu : public ::testing::Test {
public:
    void SetUp() override {
        menu = drillArt()->create<Menu>("pairsMenu");
        ASSERT_TRUE(menu);
        h.stage().addChild(menu);
        practice::Main::child = [this](const std::string& name, const nlohmann::json& data) { switches.push_back({name, data}); };
    }
    void TearDown() override { practice::Main::child = nullptr; }
    // Calls the button's own handler with a pointer code: in these tests 3 stands for moving onto
    // the level and 4 for leaving it. Levels count from 1, buttons from 0.
    void pointer(int level, int code) {
        auto& b = *menu->levelButtons[static_cast<std::size_t>(level - 1)];
        b.typeCode = code;
        b.overChang(b);
    }

    tq::Harness h{1024, 768};
    std::shared_ptr<Menu> menu;
    std::vector<std::pair<std::string, nlohmann::json>> switches;
};

// The level arrives as text and is matched as a whole. Time and count are not given, so they go on
// as 2 minutes and 10 problems.
TEST_F(PairsMenu, ALaunchLevelGoesStraightOnToTheCheckView) {
    menu->setData({{"laver", "4"}, {"pc_div", "1100"}, {"id", "demo"}});
    ASSERT_EQ(switches.size(), 1u);
    EXPECT_EQ(switches[0].first, "check");
    EXPECT_EQ(switches[0].second["laver"], nlohmann::json({"4단계", 4}));
    EXPECT_EQ(switches[0].second["time"], nlohmann::json({"2분", 120}));
    EXPECT_EQ(switches[0].second["all"], nlohmann::json({"10문제", 10}));
    EXPECT_EQ(menu->cont_txt->text(), "10주를 이용한 덧셈 익히기");
    // Other keys, and a level out of range or not a number, select nothing.
    for (const char* bad : {"7", "0", "abc", "", "2x"}) {
        // "2x" shows that a leading digit is not enough, and laver0 that a similar key does not
        // count.
        menu->setData({{"laver", bad}, {"laver0", "1"}});
        EXPECT_EQ(switches.size(), 1u) << bad;
    }
    // The rejected values leave the earlier choice alone: level 4, at index 3.
    EXPECT_EQ(menu->group->target(), menu->levelButtons[3]);
}

// Moving onto a level shows its help text without choosing it. After leaving, the chosen level's
// text returns with a 200 ms delay, which avoids flicker between neighbouring buttons.
TEST_F(PairsMenu, ThePointerPreviewsALevelAndTheChoiceComesBack) {
    EXPECT_EQ(menu->cont_txt->text(), LevelsData::help[1]);
    pointer(3, 3);
    EXPECT_EQ(menu->cont_txt->text(), LevelsData::help[3]);
    pointer(3, 4);
    h.advance(150);
    // At 150 ms the preview is still up; at 250 ms the delay is over and level 1's text is back.
    EXPECT_EQ(menu->cont_txt->text(), LevelsData::help[3]);
    h.advance(100);
    EXPECT_EQ(menu->cont_txt->text(), LevelsData::help[1]);
    // Back over a level within the 200 ms: the switch back is cancelled.
    pointer(5, 4);
    h.advance(100);
    pointer(6, 3);
    // By now 400 ms have passed since level 5 was left, so a switch back that was still pending
    // would have replaced level 6's text.
    h.advance(300);
    EXPECT_EQ(menu->cont_txt->text(), LevelsData::help[6]);
    EXPECT_EQ(menu->time0->text(), "2분");
    // The menu has nothing before it: neither ESCAPE nor prevPage may ask for another view.
    h.key("ESCAPE");
    menu->prevPage();
    EXPECT_TRUE(switches.empty());
}

// The count comes from two leading digits and is held between 1 and 20, so "40문제" gives 20 and
// "00문제" gives 1. A label without two digits, such as "5문제" or an empty one, falls back to 10.
TEST(PairsCount, TheCountLabelGivesAPlayableCount) {
    struct Case {
        const char* label;
        int count;
    } cases[] = {{"10문제", 10}, {"20문제", 20}, {"05문제", 5}, {"40문제", 20}, {"00문제", 1}, {"문제", 10}, {"5문제", 10}, {"", 10}};
    for (const auto& c : cases) EXPECT_EQ(levelmenu::countOf(c.label), c.count) << c.label;
}

}  // namespace
}  // namespace pairs
