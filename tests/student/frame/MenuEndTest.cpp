// The end view on the headless stage: marking, score and time, the score request as the
// learning-service stand-in receives it, and the score queue when the post fails.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/display/Stage.h"
#include "platform/io/Files.h"
#include "platform/io/Folders.h"
#include "src/problem/Data.h"
#include "src/student/Main.h"
#include "src/student/MyData.h"
#include "src/student/ScoreQueue.h"
#include "tests/shell/ShellHarness.h"
#include "tests/student/frame/StandInScores.h"
#include "tests/student/frame/FrameArt.h"

namespace practice {
namespace {

class EndView : public ::testing::Test {
public:
    void SetUp() override {
        tq::Folders::setStorage(dir / "storage");
        tq::Runtime::setServiceAddress(standIn.address());
        Main::URL = "app:/resource/";
        Main::id = "p01";
        Main::no = "7";
        Main::child = [this](const std::string& name, const nlohmann::json&) { shown.push_back(name); };
        Data::title = "3단계 · 10문제";
        MyData::minute = 4;
        MyData::second = 5;
        library = frameArt();
        end = library->create<MenuEnd>(MenuEnd::version.symbol);
        ASSERT_TRUE(end);
        h.stage().addChild(end);
    }
    void TearDown() override {
        h.stage().removeChild(end.get());
        // The callback captures this fixture, so it is removed before the fixture is destroyed.
        Main::child = nullptr;
        tq::Folders::reset();
    }
    std::string text(const std::string& name) { return end->getChild<tq::TextField>(name)->text(); }
    std::uint32_t color(const std::string& name) { return end->getChild<tq::TextField>(name)->textColor(); }
    // Each pair is the expected total and the answer as typed.
    static nlohmann::json rows(std::initializer_list<std::pair<const char*, const char*>> pairs) {
        nlohmann::json r = nlohmann::json::array();
        for (const auto& [e, m] : pairs) r.push_back({e, m});
        return r;
    }

    TempDir dir;
    LiveStandIn standIn{dir / "standin"};
    tq::Harness h{1024, 768};
    std::shared_ptr<tq::Library> library;
    std::shared_ptr<MenuEnd> end;
    std::vector<std::string> shown;
};

TEST_F(EndView, MarksScoresAndShowsTheTime) {
    struct Case {
        nlohmann::json rows;
        int right;
        int score;
    };
    // Marking compares texts: "08" for "8" and "1234" for "1,234" are wrong. A blank answer is
    // wrong even when the expected text is blank too. A total given as a number is turned into
    // text first. Each row is worth 100 / rows in whole points, so three right answers of three
    // give 3 x 33 = 99, and an empty list gives 0.
    const Case cases[] = {
        {rows({{"7", "7"}, {"12", "12"}, {"3", "3"}, {"45", "45"}, {"1,234", "1,234"}, {"9", "9"}, {"10", "10"},
               {"8", "08"}, {"1,234", "1234"}, {"5", ""}}), 7, 70},
        {rows({{"1", "1"}, {"2", "2"}, {"3", "3"}}), 3, 99},
        {rows({{"8", "08"}}), 0, 0},
        {rows({{"", ""}}), 0, 0},
        {nlohmann::json::parse(R"([[8, "8"], [105, "105"]])"), 2, 100},
        {nlohmann::json::array(), 0, 0},
    };
    for (const auto& c : cases) {
        end->setData(c.rows);
        EXPECT_EQ(text("nums"), std::to_string(c.right)) << c.rows;
        EXPECT_EQ(text("fen"), std::to_string(c.score)) << c.rows;
        EXPECT_EQ(MyData::score, static_cast<unsigned>(c.score));
    }
    // The loop ended with an empty list, so the ten-row case is filled in again before the single
    // fields are read.
    end->setData(cases[0].rows);
    EXPECT_EQ(text("title"), "3단계 · 10문제");
    EXPECT_EQ(text("times"), "4분 05초");
    for (int i = 0; i < 10; ++i) {
        const bool right = i < 7;
        const auto n = std::to_string(i);
        EXPECT_EQ(text("o" + n), right ? "O" : "X") << i;
        EXPECT_EQ(text("l" + n), cases[0].rows[i][0]);
        EXPECT_EQ(text("m" + n), cases[0].rows[i][1]);
        for (const char* part : {"l", "m", "o"})
            EXPECT_EQ(color(part + n), right ? MenuEnd::RIGHT_COLOR : MenuEnd::WRONG_COLOR) << part << i;
    }
}

TEST_F(EndView, RowsBeyondItsFieldsAreNeverWritten) {
    nlohmann::json eleven = nlohmann::json::array();
    for (int i = 0; i < 11; ++i) eleven.push_back({"1", "1"});
    end->setData(eleven);
    // The eleventh row has no fields and is left out of the score as well: ten right answers at 10
    // points give 100, while eleven rows at 9 points would give 99.
    EXPECT_EQ(text("nums"), "10");
    EXPECT_EQ(text("fen"), "100");
    EXPECT_EQ(end->getChild<tq::TextField>("l10"), nullptr);
}

TEST_F(EndView, PostsTheRecordToTheServiceUnderThePupil) {
    Main::id = "p 01&x";  // percent-encoded into the address, never a second key
    MyData::div = 900;
    end->setData(rows({{"7", "7"}, {"3", "4"}}));
    // The record is read after setData, because that call puts the new score into it.
    const auto sent = MyData::data();
    // The post is answered while time advances, so the stored scores cannot be read before this.
    h.advance(200);
    const auto got = storedScores(dir / "standin");
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0]["member_id"], "p 01&x");
    for (const auto& [k, v] : sent) EXPECT_EQ(got[0][k], v) << k;
    EXPECT_EQ(got[0].size(), sent.size() + 2);  // member_id and the stand-in's received_at
    // One right answer of two gives 50.
    EXPECT_EQ(got[0]["ps_score"], "50");
    EXPECT_EQ(got[0]["ps_div"], "900");
    EXPECT_EQ(text("sendTxt"), "");
    EXPECT_TRUE(ScoreQueue::records().empty());
    EXPECT_TRUE(h.traced("MenuEnd.setData.1 in app.  Main.URL: app:/resource/  t_url: " + standIn.address() +
                         "/score_action.htm?member_id=p%2001%26x"));
}

// The times-table drill logs each step of the fill, the puzzle the post's reply; the end view
// of the calculation drills neither.
TEST_F(EndView, TheModulesLogStyleAddsStepAndReplyLines) {
    // The two switches work apart from each other, so each is turned on alone and must bring out
    // its own lines and none of the other's.
    struct Case {
        bool steps, reply;
    } cases[] = {{false, false}, {true, false}, {false, true}};
    for (const auto& c : cases) {
        // The trace would otherwise still hold the lines of the case before, and a false
        // expectation would fail on them.
        h.clearTrace();
        Main::logStyle.word = "구구단.";
        Main::logStyle.endSteps = c.steps;
        Main::logStyle.endReply = c.reply;
        end->setData(rows({{"7", "7"}, {"3", "4"}}));
        h.advance(200);
        // Two rows make 50 points each, and with one of them right the score is also 50.
        for (const char* line : {"구구단.MenuEnd.fill.0  title: 3단계 · 10문제", "구구단.MenuEnd.fill.1  rows: 2  points: 50",
                                 "구구단.MenuEnd.fill.2  right: 1", "구구단.MenuEnd.fill.3  score: 50  times: 4분 05초"})
            EXPECT_EQ(h.traced(line), c.steps) << line;
        EXPECT_EQ(h.traced("t_url: " + standIn.address() + "/score_action.htm?member_id=p01  debugTxt: false"), c.reply);
        EXPECT_EQ(h.traced("MenuEnd.urlCom.0  Complete,"), c.reply);
    }
    // logStyle is static and TearDown does not restore it, so the default is put back here for
    // later tests.
    Main::logStyle = LogStyle{};
}

TEST_F(EndView, AFailedPostIsKeptAndSentAfterTheNextSuccess) {
    // Nothing is expected to answer at this address, so the post fails and the score must go into
    // the queue.
    tq::Runtime::setServiceAddress("http://127.0.0.1:1");
    Main::id = "first";
    end->setData(rows({{"7", "7"}}));
    h.advance(200);
    EXPECT_EQ(text("sendTxt"), MenuEnd::NOT_SENT);
    ASSERT_EQ(ScoreQueue::records().size(), 1u);
    EXPECT_NE(ScoreQueue::records()[0].url.find("member_id=first"), std::string::npos);

    // The service moved to where the queued one was made for: stored under the stand-in.
    auto kept = ScoreQueue::records();
    std::filesystem::remove(ScoreQueue::file());
    ScoreQueue::add(standIn.address() + "/score_action.htm?member_id=first", kept[0].fields);

    tq::Runtime::setServiceAddress(standIn.address());
    Main::id = "second";
    end->setData(rows({{"7", "7"}, {"8", "8"}}));
    // Two posts follow one another here, the new score and then the queued one, so more time is
    // given than for a single post.
    h.advance(500);
    EXPECT_EQ(text("sendTxt"), "");
    const auto got = storedScores(dir / "standin");
    ASSERT_EQ(got.size(), 2u);
    // The new score arrives first, because its success is what sets off the sending of the queue.
    EXPECT_EQ(got[0]["member_id"], "second");
    EXPECT_EQ(got[1]["member_id"], "first");
    EXPECT_EQ(got[1]["ps_score"], "100");
    EXPECT_TRUE(ScoreQueue::records().empty());
}

// A queue another program left with a thousand records: trimmed to the newest in one step.
TEST_F(EndView, TheQueueKeepsTheNewestRecords) {
    nlohmann::json many = nlohmann::json::array();
    for (int i = 0; i < 1000; ++i)
        many.push_back({{"id", std::to_string(i)},
                        {"url", "http://127.0.0.1:1/s?n=" + std::to_string(i)},
                        {"fields", nlohmann::json::array({nlohmann::json::array({"k", "v"})})}});
    std::filesystem::create_directories(ScoreQueue::file().parent_path());
    // The file is written directly, because going through add would trim the queue along the way.
    std::ofstream(ScoreQueue::file()) << many.dump();
    ScoreQueue::add("http://127.0.0.1:1/s?n=new", {});
    const auto kept = ScoreQueue::records();
    ASSERT_EQ(kept.size(), ScoreQueue::CAPACITY);
    // With the new record there are 1001. Dropping the 701 oldest, 0 to 700, leaves 701 to 999 and
    // the new one, 300 in all.
    EXPECT_EQ(kept.front().url, "http://127.0.0.1:1/s?n=701");
    EXPECT_EQ(kept.back().url, "http://127.0.0.1:1/s?n=new");
    EXPECT_EQ(kept.front().fields, (tq::FormFields{{"k", "v"}}));
    // One log line for all the dropped records shows that they went in a single step.
    EXPECT_EQ(h.tracedCount("ScoreQueue.add.0"), 1);
    EXPECT_TRUE(h.traced("the 701 oldest scores are dropped"));
}

// What the queue refuses is moved aside unread, each copy under its own name; what it accepts
// at its limits is read.
TEST_F(EndView, AnUnreadableQueueIsSetAsideUnderItsOwnName) {
    // The closing brace is left off on purpose: nested adds another entry before it closes the
    // record, and padded closes it at once.
    const std::string record = R"({"id":"a","url":"u","fields":[["k","v"]])";
    // The outer array and the record already make two levels, so levels - 2 brackets are added:
    // six for a depth of 8.
    const auto nested = [&](int levels) {
        // The record at depth 2 carries an extra entry that brings the file to that depth.
        return "[" + record + R"(,"x":)" + std::string(static_cast<std::size_t>(levels - 2), '[') +
               std::string(static_cast<std::size_t>(levels - 2), ']') + "}]";
    };
    // Spaces after the closing bracket are valid JSON, so the size changes and the content does
    // not. The size must not be below the text's own length, or the unsigned subtraction would
    // wrap.
    const auto padded = [&](std::uintmax_t size) {
        std::string text = "[" + record + "}]";
        return text + std::string(static_cast<std::size_t>(size) - text.size(), ' ');
    };
    struct Case {
        const char* what;
        std::string text;
        bool read;
    } cases[] = {
        {"not json", "not json", false},
        {"8 levels", nested(8), true},
        {"9 levels", nested(9), false},
        {"a million brackets", std::string(1000000, '['), false},
        {"1 MB", padded(ScoreQueue::MAX_BYTES), true},
        {"1 MB and a byte", padded(ScoreQueue::MAX_BYTES + 1), false},
    };
    const auto folder = ScoreQueue::file().parent_path();
    std::filesystem::create_directories(folder);
    std::vector<std::string> asideTexts;
    for (const auto& c : cases) {
        // The temporary stream is closed at the end of this statement, so the whole text is on
        // disk before records reads it.
        std::ofstream(ScoreQueue::file()) << c.text;
        EXPECT_EQ(ScoreQueue::records().size(), c.read ? 1u : 0u) << c.what;
        if (!c.read) asideTexts.push_back(c.text);
        // An accepted file stays in place and is overwritten by the next case. A refused one must
        // be gone from its path.
        EXPECT_EQ(tq::pathExists(ScoreQueue::file()), c.read) << c.what;
    }
    std::vector<std::string> found;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        if (e.path().filename().string().rfind("scores.json.unreadable-", 0) == 0) found.push_back(*tq::readFile(e.path()));
    // A directory is listed in no fixed order, so both lists are sorted. Two refused files under
    // one name would leave fewer copies than texts.
    std::sort(found.begin(), found.end());
    std::sort(asideTexts.begin(), asideTexts.end());
    EXPECT_EQ(found, asideTexts) << "every refused file kept whole";
}

TEST_F(EndView, ButtonsAndKeysMoveOnAndOpenTheScorePage) {
    std::vector<std::string> opened;
    // The opener stands in for the browser and notes the window and address of each call. It
    // refers to the local list, so the previous opener is put back further down.
    auto previous = tq::setBrowserOpener([&](const std::string& url, const std::string& window) {
        opened.push_back(window + " " + url);
        return true;
    });
    end->setData(rows({{"1", "1"}}));
    EXPECT_EQ(end->prev->text(), "  내성적 보기 》");
    EXPECT_EQ(end->next->text(), "  다시하기 》");
    // The button acts at once; Enter and Escape only after the page's first second.
    ASSERT_TRUE(h.click("next", end.get())) << h.message();
    // These two calls come before the hold is over and must do nothing, which is why shown still
    // has the single entry from the click.
    end->nextPage();
    end->prevPage();
    EXPECT_EQ(shown, (std::vector<std::string>{"check"}));
    h.advance(MenuEnd::KEY_HOLD_MS);
    end->nextPage();
    end->prevPage();
    EXPECT_EQ(shown, (std::vector<std::string>{"check", "check", "menu"}));
    // The button opens the score page, while prevPage above went to the menu.
    ASSERT_TRUE(h.click("prev", end.get())) << h.message();
    // The address follows Main.URL. Under app: the page is on the service, opens in a new window
    // and carries the pupil's id and no. Under http: it is on the module's own site, replaces the
    // top window and asks for the drill's ps_div.
    Main::URL = "http://edu.example.kr/";
    MyData::div = 900;
    end->openScorePage();
    tq::setBrowserOpener(previous);
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0], "_blank " + standIn.address() + "/mypage.htm?mode=SCORE&ps_div=all&id=p01&no=7");
    EXPECT_EQ(opened[1], "_top http://edu.example.kr/mypage.htm?mode=SCORE&ps_div=900");
    EXPECT_EQ(MenuEnd::submissionAddress(), "http://edu.example.kr/score_action.htm");
}

}  // namespace
}  // namespace practice
