#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "platform/io/UrlCoding.h"
#include "tests/fixtures/TempDir.h"
#include "tools/service-standin/StandIn.h"

namespace {

class StandInServer : public ::testing::Test {
protected:
    void SetUp() override {
        server = std::make_unique<StandIn>(StandIn::Options{dir.path()});
        // Port 0 lets the system choose a free port, so tests running at the same time do not
        // collide. The client needs the number returned here.
        port = server->bind(0);
        ASSERT_GT(port, 0);
        thread = std::thread([this] { server->run(); });
        server->waitUntilRunning();
        client = std::make_unique<httplib::Client>("127.0.0.1", port);
        // The library's five seconds would decide a pass on a loaded machine; a minute is only a
        // safety net.
        client->set_read_timeout(60, 0);
        client->set_write_timeout(60, 0);
    }
    void TearDown() override {
        // stop() makes run() return; joining first would wait for ever.
        server->stop();
        thread.join();
    }
    // A failed transfer is reported and gives a null value, so the caller's comparisons fail
    // instead of reading a missing response.
    nlohmann::json login(const std::string& id, const std::string& pw, const std::string& mode = "login") {
        auto res = client->Post("/kapp/api.php", httplib::Params{{"id", id}, {"password", pw}, {"mode", mode}});
        EXPECT_TRUE(res);
        return res ? nlohmann::json::parse(res->body) : nlohmann::json();
    }

    // Declared before the server so that it is destroyed after it.
    TempDir dir;
    std::unique_ptr<StandIn> server;
    int port = 0;
    std::thread thread;
    std::unique_ptr<httplib::Client> client;
};

TEST_F(StandInServer, DemoPupilLogsInWithEscapedName) {
    auto reply = login("demo", "abacus1");
    ASSERT_EQ(reply["success"], true);
    const auto& row = reply["result"]["row"];
    EXPECT_EQ(row["id"], "demo");
    EXPECT_EQ(row["no"], "1001");
    const std::string name = row["name"];
    EXPECT_TRUE(name.starts_with("%u")) << name;
    EXPECT_EQ(tq::unescape(name), "김하늘");
}

TEST_F(StandInServer, RefusalsCarryAnEscapedMessage) {
    // The first element fixes the tuple type for the others. The cases are a wrong password, an
    // unknown id, an unsupported mode and empty fields.
    for (auto [id, pw, mode] : {std::tuple{"demo", "wrong", "login"}, {"nobody", "abacus1", "login"},
                                {"demo", "abacus1", "other"}, {"", "", "login"}}) {
        auto reply = login(id, pw, mode);
        EXPECT_EQ(reply["success"], false) << id << " " << pw << " " << mode;
        EXPECT_FALSE(tq::unescape(reply["message"].get<std::string>()).empty());
    }
}

TEST_F(StandInServer, PasswordsAreNotStoredInTheClear) {
    std::ifstream in(dir / "pupils.json");
    std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(text.find("abacus1"), std::string::npos);
    // Shows that the file was really read: an empty text would pass the check above as well.
    EXPECT_NE(text.find("demo"), std::string::npos);
}

TEST_F(StandInServer, ScoresAreStoredAndListedPerPupil) {
    // The pupil goes into the address and the score into the form body. A failed assertion in here
    // leaves only the lambda, not the test.
    auto post = [&](const char* member, const char* div, const char* score) {
        auto res = client->Post(std::string("/score_action.htm?member_id=") + member,
                                httplib::Params{{"ps_div", div}, {"ps_score", score}, {"ps_all", "<b>10</b>"}});
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 200);
    };
    post("demo", "900", "95");
    post("demo", "1100", "80");
    post("demo2", "900", "11");

    auto page = client->Get("/mypage.htm?mode=SCORE&ps_div=all&id=demo&no=1001");
    ASSERT_TRUE(page);
    EXPECT_NE(page->body.find("<td>95</td>"), std::string::npos);
    EXPECT_NE(page->body.find("<td>80</td>"), std::string::npos);
    EXPECT_EQ(page->body.find("<td>11</td>"), std::string::npos);
    EXPECT_EQ(page->body.find("<b>10</b>"), std::string::npos);  // stored text is shown, never run
    EXPECT_NE(page->body.find("&lt;b&gt;10&lt;/b&gt;"), std::string::npos);

    // Asking for one division filters the list: 1100 keeps the 80 and drops the 95 stored under
    // 900.
    auto one = client->Get("/mypage.htm?mode=SCORE&ps_div=1100&id=demo&no=1001");
    ASSERT_TRUE(one);
    EXPECT_EQ(one->body.find("<td>95</td>"), std::string::npos);
    EXPECT_NE(one->body.find("<td>80</td>"), std::string::npos);

    std::ifstream lines(dir / "scores.jsonl");
    int n = 0;
    // The file holds one JSON record per line, so three submissions give three lines, whichever
    // pupil they belong to.
    for (std::string line; std::getline(lines, line); ++n) EXPECT_TRUE(nlohmann::json::parse(line).contains("member_id"));
    EXPECT_EQ(n, 3);
}

// A submission is kept even when a field is not valid UTF-8 (a module sending raw bytes).
TEST_F(StandInServer, ASubmissionWithRawBytesIsStillStored) {
    // The bytes FF and FE occur nowhere in valid UTF-8. The brace after them is not a hex digit,
    // so it ends the escape and stays a character of its own.
    auto res = client->Post("/score_action.htm?member_id=demo",
                            httplib::Params{{"ps_div", "900"}, {"ps_score", "77"}, {"ps_json", "\xFF\xFE{"}});
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    std::ifstream lines(dir / "scores.jsonl");
    std::string line;
    ASSERT_TRUE(std::getline(lines, line));
    const auto record = nlohmann::json::parse(line);
    EXPECT_EQ(record["ps_score"], "77");
    EXPECT_TRUE(record.contains("ps_json"));
    auto page = client->Get("/mypage.htm?mode=SCORE&ps_div=all&id=demo&no=1001");
    ASSERT_TRUE(page);
    EXPECT_NE(page->body.find("<td>77</td>"), std::string::npos);
}

TEST(StandInStart, ThePupilsFileIsNeverSeenHalfWrittenAndPortsStayInRange) {
    TempDir dir;
    const auto file = dir.path() / "pupils.json";
    std::atomic<bool> made{false};
    std::thread maker([&] {
        StandIn standIn(StandIn::Options{dir.path()});
        // Ports end at 65535, so 99999 is too high and -1 too low; both must be refused with -1.
        EXPECT_EQ(standIn.bind(99999), -1);
        EXPECT_EQ(standIn.bind(-1), -1);
        made = true;
    });
    // While the demo passwords are hashed, the file is either missing or whole.
    int seen = 0;
    while (!made) {
        // With an error code exists() does not throw, so a failed lookup counts as a file not
        // there yet.
        std::error_code ec;
        if (std::filesystem::exists(file, ec)) {
            std::ifstream in(file);
            // With exceptions off, malformed text gives a discarded value that is not an array, so
            // a half-written file fails the check instead of throwing.
            const auto pupils = nlohmann::json::parse(in, nullptr, false);
            EXPECT_TRUE(pupils.is_array() && pupils.size() == 2) << "seen " << ++seen;
            // Leaves the loop at the first bad reading but still reaches the join, without which
            // destroying the thread would end the program.
            if (!(pupils.is_array() && pupils.size() == 2)) break;
        }
    }
    maker.join();
    // One entry means that only the pupils file remains and no temporary file was left beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), std::filesystem::directory_iterator()), 1);
}

TEST(StandInEscape, FollowsTheServiceRule) {
    // Code points below 256 take two hex digits, so é (U+00E9) gives %E9; larger ones take %u and
    // four. 😀 is U+1F600, beyond 16 bits, so it becomes a surrogate pair: F600 remains after
    // subtracting 10000, giving D800 + 3D = D83D and DC00 + 200 = DE00.
    const std::pair<const char*, const char*> cases[] = {
        {"AB", "AB"}, {"a b", "a%20b"}, {"é", "%E9"}, {"가", "%uAC00"}, {"😀", "%uD83D%uDE00"}, {"x@y.z-_*+/", "x@y.z-_*+/"}};
    for (auto [in, out] : cases) {
        EXPECT_EQ(StandIn::escape(in), out);
        EXPECT_EQ(tq::unescape(StandIn::escape(in)), in);
    }
}

}  // namespace
