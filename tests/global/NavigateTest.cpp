/*
 * Checks how Navigate sends requests, reports replies and opens links, and how LearningService
 * builds its addresses. The loading tests talk to a real HTTP server on a thread of its own, while
 * the application's time is virtual: a test calls loadData, then settle() to move the clock, and
 * only then looks at what the callbacks recorded. The link test swaps the browser opener for a
 * recorder, and the address test compares plain strings.
 */
#include <gtest/gtest.h>

#include <thread>

#include <httplib.h>

#include "platform/app/Runtime.h"
#include "platform/net/Browser.h"
#include "platform/time/Clock.h"
#include "src/global/LearningService.h"
#include "src/global/Navigate.h"

namespace {

// A small echo service: the method, the query and the body come back apart, as sent:
// "METHOD|query|body".
class NavigateTest : public ::testing::Test {
protected:
    void SetUp() override {
        tq::Clock::use(std::make_unique<tq::VirtualClock>());
        auto echo = [](const httplib::Request& req, httplib::Response& res) {
            // The query is cut from the raw target, so percent codes come back as sent instead of
            // decoded. That lets a test see the encoding itself.
            const auto q = req.target.find('?');
            const std::string query = q == std::string::npos ? "" : req.target.substr(q + 1);
            res.set_content(req.method + "|" + query + "|" + req.body, "text/plain");
        };
        server.Get("/echo", echo);
        server.Post("/echo", echo);
        server.Get("/empty", [](const auto&, auto& res) { res.set_content("", "text/plain"); });
        server.Get("/missing", [](const auto&, auto& res) { res.status = 404; });
        server.set_keep_alive_max_count(1);  // so stop() need not wait for idle connections
        // Binding happens before the thread starts, so the port is already known here; the system
        // picks a free one.
        port = server.bind_to_any_port("127.0.0.1");
        // listen_after_bind() blocks until the server is stopped, hence the thread. The loop below
        // holds the test back until the server is running.
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        base = "http://127.0.0.1:" + std::to_string(port);
    }
    void TearDown() override {
        // stop() has to come before join(), because the thread ends only when listening does.
        server.stop();
        thread.join();
    }
    // The cast relies on SetUp having installed a VirtualClock.
    void settle() { static_cast<tq::VirtualClock&>(tq::Clock::get()).advance(50); }

    httplib::Server server;
    std::thread thread;
    int port = 0;
    std::string base;
};

TEST_F(NavigateTest, MethodFollowsFieldsAndMethodText) {
    struct Case {
        std::optional<Navigate::Fields> fields;
        const char* method;
        const char* expected;
    };
    // With fields, "post" and even "PUT" are sent as POST with the fields in the body, and GET
    // moves them into the query. Without fields the request is a GET, although the last row asks
    // for POST. In the query 가 becomes its UTF-8 bytes EA B0 80, and a space becomes %20, not a
    // plus sign.
    const Case cases[] = {
        {Navigate::Fields{{"a", "1"}}, "post", "Complete,POST||a=1"},
        {Navigate::Fields{{"a", "1"}}, "PUT", "Complete,POST||a=1"},
        {Navigate::Fields{{"a", "가 b"}}, "GET", "Complete,GET|a=%EA%B0%80%20b|"},
        {std::nullopt, "POST", "Complete,GET||"},
    };
    for (const auto& c : cases) {
        Navigate nav;
        std::string got;
        nav.loadData(base + "/echo", [&](const std::string& t) { got = t; }, c.fields, c.method);
        settle();
        EXPECT_EQ(got, c.expected) << c.method;
    }
}

TEST_F(NavigateTest, OutcomesAsText) {
    Navigate nav;
    std::vector<std::string> got;
    auto record = [&](const std::string& t) { got.push_back(t); };
    // One recorder serves as both callbacks, so the list shows the outcomes in order. Settling
    // between the two loads finishes the first before the second starts.
    nav.loadData(base + "/empty", record, std::nullopt, "GET", record);
    settle();
    nav.loadData(base + "/missing", record, std::nullopt, "GET", record);
    settle();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0], "Complete,");
    EXPECT_TRUE(got[1].starts_with("Error,")) << got[1];
    EXPECT_NE(got[1].find("404"), std::string::npos);

    int completes = 0;
    // A refused connection must not count as a completion, and having no error callback must do no
    // harm.
    nav.loadData("http://127.0.0.1:1/refused", [&](const std::string&) { ++completes; });  // no error callback
    settle();
    EXPECT_EQ(completes, 0);
}

// The callbacks belong to the instance and not to the request: the second loadData replaces the
// first's while both replies are still due, so the second list gets two entries and the first
// none.
TEST_F(NavigateTest, BothRepliesReachTheLatestCallbacks) {
    Navigate nav;
    std::vector<std::string> first, second;
    nav.loadData(base + "/echo", [&](const std::string& t) { first.push_back(t); }, Navigate::Fields{{"n", "1"}});
    nav.loadData(base + "/echo", [&](const std::string& t) { second.push_back(t); }, Navigate::Fields{{"n", "2"}});
    settle();
    EXPECT_TRUE(first.empty());
    EXPECT_EQ(second.size(), 2u);
}

TEST_F(NavigateTest, NothingIsCalledOnceTheInstanceIsGone) {
    int calls = 0;
    {
        Navigate nav;
        nav.loadData(base + "/echo", [&](const std::string&) { ++calls; });
    }
    // The instance was destroyed with its request still outstanding, so a reply arriving now must
    // find nobody to call.
    settle();
    EXPECT_EQ(calls, 0);
}

TEST(NavigateLink, FieldsGoIntoTheOpenedAddress) {
    std::vector<std::pair<std::string, std::string>> opened;
    auto old = tq::setBrowserOpener([&](const std::string& url, const std::string& window) {
        opened.emplace_back(url, window);
        return true;
    });
    Navigate nav;
    nav.Link("http://s/p", "_blank", Navigate::Fields{{"a", "1"}, {"b", "x y"}}, "GET");
    // The last argument sends the fields as one JSON text under the key json. The address already
    // has a query, so it is joined with & instead of a question mark.
    nav.Link("http://s/p?k=1", "_top", Navigate::Fields{{"a", "1"}}, "POST", true);
    nav.Link("http://s/p");
    // Must leave no entry in the recorder, which is why three openings are expected below.
    Navigate::JsLinks("f", {"1", "2", "3", "4", "5"});
    // Put back before the assertions: ASSERT_EQ may leave the test early, and the recorder refers
    // to a local list.
    tq::setBrowserOpener(old);
    ASSERT_EQ(opened.size(), 3u);
    using Opened = std::pair<std::string, std::string>;
    EXPECT_EQ(opened[0], Opened("http://s/p?a=1&b=x%20y", "_blank"));
    EXPECT_EQ(opened[1].first, "http://s/p?k=1&json=%7B%22a%22%3A%221%22%7D");
    EXPECT_EQ(opened[2], Opened("http://s/p", "_self"));
}

TEST(LearningServiceAddresses, ValuesAreEncoded) {
    tq::Runtime::setServiceAddress("http://svc");
    EXPECT_EQ(LearningService::loginUrl(), "http://svc/kapp/api.php");
    EXPECT_EQ(LearningService::scorePageUrl("demo", "1001"), "http://svc/mypage.htm?mode=SCORE&ps_div=all&id=demo&no=1001");
    // An & or = inside a value is encoded, so it cannot start another parameter.
    EXPECT_EQ(LearningService::scorePageUrl("a&b=c", "1"), "http://svc/mypage.htm?mode=SCORE&ps_div=all&id=a%26b%3Dc&no=1");
    EXPECT_EQ(LearningService::moviePageUrl("d", "7", "100000001"),
              "http://svc/lecture_movies/vimeo_player.html?id=d&no=7&v=100000001");
    EXPECT_EQ(LearningService::scoreActionUrl("p 01"), "http://svc/score_action.htm?member_id=p%2001");
    const auto fields = LearningService::loginFields("demo", "pw");
    EXPECT_EQ(fields, (tq::FormFields{{"id", "demo"}, {"password", "pw"}, {"mode", "login"}}));
}

}  // namespace
