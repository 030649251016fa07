/*
 * Runs the shell's login against a local HTTP server whose reply the test can set, and checks the
 * fields sent, the screen shown and the pupil's data kept. Two clocks are at work: the shell runs
 * on virtual time moved by h->advance(), while the server answers from its own threads in real
 * time. withholdNextReply() and release() decide when a reply goes out, and
 * TimePassesWithoutTheNetwork lets virtual time run on meanwhile. The reply has to be set before
 * the login is sent, since the handler reads it as the request arrives.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>

#include <httplib.h>

#include "platform/display/TextField.h"
#include "platform/io/Files.h"
#include "platform/net/WebRequest.h"
#include "shell/CDebug.h"
#include "tests/shell/ShellHarness.h"

namespace {

// A service whose login reply the test chooses, and that counts the requests. A reply it is
// told to withhold stays out until the test lets it go, however slow the machine.
class ScriptedService {
public:
    ScriptedService() {
        // Closes a connection after one request, so that none sits idle in a server thread when
        // the server is stopped.
        server_.set_keep_alive_max_count(1);
        server_.Post("/kapp/api.php", [this](const httplib::Request& req, httplib::Response& res) {
            // Counted before any waiting, so that a test can see a withheld request arrive.
            ++requests;
            std::unique_lock lock(mutex_);
            lastFields = req.params;
            // Copied before the wait: reply() may set the body for a later request while this one
            // is held back, and this one must still answer with its own.
            const std::string reply = reply_;
            if (withholdNext_) {
                // Cleared at once, so that one request waits and the next is answered straight
                // away.
                withholdNext_ = false;
                // Waiting gives up the mutex, so reply(), release() and other requests can take
                // it. The condition also covers a release() that came before the wait began.
                releasedSignal_.wait(lock, [this] { return released_; });
            }
            res.set_content(reply, "application/json");
        });
        // The system picks a free port. Binding before the thread starts means port_ is set by the
        // time address() can be called.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~ScriptedService() {
        // A handler still waiting would keep its server thread from ending, and the join below
        // would hang.
        release();
        server_.stop();
        thread_.join();
    }
    void reply(std::string body) {
        std::lock_guard lock(mutex_);
        reply_ = std::move(body);
    }
    // The next request's reply (with the body set now) waits for release().
    void withholdNextReply() {
        std::lock_guard lock(mutex_);
        withholdNext_ = true;
        released_ = false;
    }
    void release() {
        {
            std::lock_guard lock(mutex_);
            released_ = true;
        }
        releasedSignal_.notify_all();
    }
    std::string address() const { return "http://127.0.0.1:" + std::to_string(port_); }

    // Atomic because the test's thread reads it while server threads add to it.
    std::atomic<int> requests{0};
    std::multimap<std::string, std::string> lastFields;

private:
    httplib::Server server_;
    std::mutex mutex_;
    std::condition_variable releasedSignal_;
    bool withholdNext_ = false;
    bool released_ = true;
    std::string reply_ = "{}";
    int port_ = 0;
    std::thread thread_;
};

// Virtual time passes without waiting for the network, while a test holds a reply back.
class TimePassesWithoutTheNetwork {
public:
    // setHoldLimit() returns the limit it replaces, which the destructor puts back, so the change
    // lasts as long as this object's scope.
    TimePassesWithoutTheNetwork() : previous_(tq::WebRequest::setHoldLimit(0)) {}
    ~TimePassesWithoutTheNetwork() { tq::WebRequest::setHoldLimit(previous_); }

private:
    double previous_;
};

class LoginExchange : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        startShell(service.address());
    }
    void typeAndSend(const std::string& id = "p01", const std::string& pw = "secret") {
        type("login_frm.id_txt", id);
        type("login_frm.pw_txt", pw);
        click("login_frm.login_btn");
    }
    std::string alertText() { return text("login_frm.alert_mc.dscrptTxt"); }

    // As a member it is listening before SetUp() asks for its address, and it lives on until after
    // TearDown().
    ScriptedService service;
};

TEST_F(LoginExchange, PostsTheTypedFieldsAndNeverLogsThePassword) {
    const auto logFile = dir / "state" / "tallyquest.log";  // the log a parent sends, too
    CDebug::setLogFile(logFile);
    service.reply(R"({"success":true,"result":{"row":{"id":"p01","name":"%uAE40%uD558%uB298","no":17}}})");
    typeAndSend("p01", "secret-pw");
    h->advance(100);
    // Takes the log file off the shared debug channel before it is read, so that later lines do
    // not go there.
    CDebug::setLogFile({});
    const std::string logged = tq::readFile(logFile).value_or("");
    EXPECT_NE(logged.find("onPopLoginSelected.0   id: p01"), std::string::npos) << logged;
    EXPECT_EQ(logged.find("secret-pw"), std::string::npos);
    ASSERT_EQ(service.requests, 1);
    EXPECT_EQ(service.lastFields.find("id")->second, "p01");
    EXPECT_EQ(service.lastFields.find("password")->second, "secret-pw");
    EXPECT_EQ(service.lastFields.find("mode")->second, "login");
    EXPECT_EQ(UserInfo::id, "p01");
    // The reply's %uXXXX escapes are decoded as UTF-16 units: %uAE40 becomes 김, %uD558 하 and
    // %uB298 늘.
    EXPECT_EQ(UserInfo::name, "김하늘");
    EXPECT_EQ(UserInfo::no, "17");  // a number is stored as its decimal text
    EXPECT_EQ(area(), "welcome_frm");
    // The password must be missing from the trace and from the on-screen text too, not just from
    // the log file.
    EXPECT_EQ(traced("secret-pw"), 0);
    EXPECT_EQ(text("callback_txt").find("secret-pw"), std::string::npos);
}

struct ReplyCase {
    const char* body;
    const char* alert;  // nullptr: the welcome screen
};

TEST_F(LoginExchange, RepliesAndWhatThePupilSees) {
    const std::string timeOut = "서버의 응답이 없습니다.  앱을 종료 후 재가동 해 보세요.";
    // success is read loosely: false, 0, null, "false", "0" and a missing value all refuse the
    // login and show the decoded message, so %41%42 reads AB. Other values such as "yes" and 2
    // accept it, but then the row must have an id that is not empty, or the no-answer text
    // appears. Name and no may be missing.
    const ReplyCase cases[] = {
        {R"({"success":false,"message":"%41%42"})", "AB"},
        {R"({"success":0,"message":"%uC548%uB155"})", "안녕"},
        {R"({"success":"false","message":"no"})", "no"},
        {R"({"success":"0","message":"zero"})", "zero"},
        {R"({"success":null,"message":"null"})", "null"},
        {R"({"message":"missing"})", "missing"},
        {R"({"success":true})", timeOut.c_str()},  // a success without the pupil's row
        {R"({"success":true,"result":{"row":{"id":"","name":"b","no":"1"}}})", timeOut.c_str()},  // nobody
        {R"({"success":true,"result":{"row":{"name":"b","no":"1"}}})", timeOut.c_str()},
        {"<html>not json</html>", timeOut.c_str()},
        {R"({"success":"yes","result":{"row":{"id":"a","name":"b","no":"1"}}})", nullptr},
        {R"({"success":2,"result":{"row":{"id":5}}})", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        // Starts over for each case, because an accepted login leaves the login screen and would
        // have no fields for the next one.
        stopShell();
        startShell(service.address());
        service.reply(c.body);
        typeAndSend();
        h->advance(100);
        if (c.alert) {
            EXPECT_EQ(area(), "login_frm");
            EXPECT_TRUE(shown("login_frm.alert_mc"));
            EXPECT_EQ(alertText(), c.alert);
            EXPECT_FALSE(shown("login_frm.login_btn"));
            click("login_frm.alert_mc.ok_btn");  // the pupil is never left stuck
            EXPECT_TRUE(shown("login_frm.login_btn"));
        } else {
            EXPECT_EQ(area(), "welcome_frm");
        }
        // Well past the 6000 ms of the time-out, which the reply must have cancelled.
        h->advance(7000);  // no time-out alert comes after a handled reply
        EXPECT_EQ(traced("MainActivity.onLoginTimeout"), 0);
    }
}

TEST_F(LoginExchange, EmptyFieldsSendNothing) {
    type("login_frm.id_txt", "p01");
    click("login_frm.login_btn");
    // The password is empty. Waiting beyond the time-out shows that the click did not start its
    // timer either.
    h->advance(7000);
    EXPECT_EQ(service.requests, 0);
    EXPECT_TRUE(shown("login_frm.login_btn"));
    EXPECT_FALSE(shown("login_frm.alert_mc"));
}

TEST_F(LoginExchange, ASilentServiceReachesTheTimeOut) {
    stopShell();
    startShell("http://127.0.0.1:1");  // refused: nothing answers
    typeAndSend("p01", "pw");
    // One millisecond short of the time-out, and then the last one, pin it to exactly 6000 ms
    // after sending. The transport's failure adds a trace line early but does not bring the alert
    // forward.
    h->advance(5999);
    EXPECT_FALSE(shown("login_frm.alert_mc"));
    EXPECT_EQ(traced("MainActivity.onLoginError.0   "), 1);  // the transport's own words, at once
    h->advance(1);
    EXPECT_TRUE(shown("login_frm.alert_mc"));
    EXPECT_EQ(alertText(), "서버의 응답이 없습니다.  앱을 종료 후 재가동 해 보세요.");

    // OK brings the button back with the typed texts in place and the focus in the id field.
    click("login_frm.alert_mc.ok_btn");
    EXPECT_TRUE(shown("login_frm.login_btn"));
    EXPECT_FALSE(shown("login_frm.alert_mc"));
    EXPECT_EQ(text("login_frm.id_txt"), "p01");
    EXPECT_EQ(text("login_frm.pw_txt"), "pw");
    EXPECT_EQ(h->stage().focus(), at("login_frm.id_txt").get());
}

TEST_F(LoginExchange, EnterSendsDismissesAndNeverDoubles) {
    // A refusal keeps the shell on the login screen, so Enter can be tried in each state there:
    // ready, waiting and with the alert up.
    service.reply(R"({"success":false,"message":"%41%42"})");
    type("login_frm.id_txt", "p01");
    type("login_frm.pw_txt", "pw");
    ASSERT_TRUE(h->key("ENTER"));
    ASSERT_TRUE(h->key("ENTER"));  // waiting: no second request
    h->advance(100);
    EXPECT_EQ(service.requests, 1);
    EXPECT_TRUE(shown("login_frm.alert_mc"));

    ASSERT_TRUE(h->key("ENTER"));  // dismisses only
    EXPECT_FALSE(shown("login_frm.alert_mc"));
    // Gives a request time to reach the service, had the dismissing Enter sent one as well.
    h->advance(100);
    EXPECT_EQ(service.requests, 1);
    ASSERT_TRUE(h->key("ENTER"));  // sends again
    h->advance(100);
    EXPECT_EQ(service.requests, 2);
}

TEST_F(LoginExchange, ALateReplyAfterTheTimeOutAlertIsStillHandled) {
    service.reply(R"({"success":true,"result":{"row":{"id":"late","name":"%uB2A6%uC74C","no":"9"}}})");
    service.withholdNextReply();
    TimePassesWithoutTheNetwork late;
    typeAndSend();
    h->advance(6000);
    EXPECT_TRUE(shown("login_frm.alert_mc"));
    EXPECT_EQ(area(), "login_frm");
    service.release();
    // With the hold limit at 0, advance() no longer waits for the network, so the test has to wait
    // for the released reply itself.
    ASSERT_TRUE(repliesIn());
    h->advance(100);
    EXPECT_EQ(area(), "welcome_frm");
    EXPECT_EQ(text("welcome_frm.name_txt"), "늦음");
}

TEST_F(LoginExchange, OnlyTheLatestRequestIsAnswered) {
    service.reply(R"({"success":true,"result":{"row":{"id":"first","name":"first","no":"1"}}})");
    service.withholdNextReply();
    TimePassesWithoutTheNetwork late;
    typeAndSend();
    // The reply is withheld from whichever request reaches the server first, so this one must be
    // there before the second is sent.
    ASSERT_TRUE(networkUntil([&] { return service.requests == 1; }));  // the first is the one withheld
    h->advance(6000);
    ASSERT_TRUE(shown("login_frm.alert_mc"));
    click("login_frm.alert_mc.ok_btn");

    service.reply(R"({"success":false,"message":"second"})");
    click("login_frm.login_btn");
    ASSERT_TRUE(repliesIn());
    h->advance(100);
    EXPECT_EQ(alertText(), "second");
    service.release();  // the first reply comes in after the second
    ASSERT_TRUE(repliesIn());
    h->advance(100);
    // The first reply was a success: acting on it would have opened the welcome screen and stored
    // "first" as the id.
    EXPECT_EQ(area(), "login_frm");
    EXPECT_EQ(alertText(), "second");
    EXPECT_EQ(UserInfo::id, "");
}

TEST_F(LoginExchange, AReplyLeavesALaunchesSizeCheckAlone) {
    service.reply(R"({"success":true,"result":{"row":{"id":"p01","name":"n","no":"1"}}})");
    // Puts a size check under way before the login starts its own time-out. If the reply stopped
    // both, the module would never be shown.
    root().loadModule("resource/test/shell/sizebox.mod", CnttData::Params{{"growAfter", "500"}, {"w", "640"}, {"h", "325"}});
    h->advance(100);
    ASSERT_TRUE(root().targetMC);  // loaded, its size still polled
    typeAndSend();
    h->advance(100);
    EXPECT_EQ(area(), "welcome_frm");
    // 800 ms in all since the launch, past the 500 at which the module takes its size.
    h->advance(600);
    EXPECT_EQ(area(), "cntt_frm");
    EXPECT_NEAR(root().targetMC->width(), 1280, 0.01);
}

}  // namespace
