/*
 * Runs WebRequest against real HTTP servers on the loopback interface while the fixture's virtual
 * clock decides when callbacks are delivered. Each test creates a request, attaches callbacks,
 * starts it and then advances the clock, which waits in real time for a pending reply before
 * virtual time moves. Server threads share the release flag and recorded bodies with the test
 * thread under one mutex. One test uses the real clock instead and has to run due work itself.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>
#include <thread>

#include "platform/app/Console.h"
#include "platform/io/Json.h"
#include "platform/net/WebRequest.h"
#include "platform/time/Clock.h"

using namespace tq;
using namespace std::chrono_literals;

namespace {

// A stand-in server on 127.0.0.1, on a free port, in a thread of its own.
class StandIn {
public:
    // Routes are registered first, then the port is bound, then the thread listens. The
    // constructor returns only once the server runs, so url() is usable at once.
    StandIn() {
        // Sends back what the server saw as JSON. httplib gathers query fields and form fields in
        // the same params, so one handler serves both GET and POST.
        auto echo = [](const httplib::Request& req, httplib::Response& res) {
            Json params = Json::object();
            for (const auto& [key, value] : req.params) params[key] = value;
            Json reply = {{"method", req.method},
                          {"path", req.path},
                          {"params", params},
                          {"body", req.body},
                          {"type", req.get_header_value("Content-Type")}};
            res.set_content(reply.dump(), "application/json");
        };
        server_.Get("/echo", echo);
        server_.Post("/echo", echo);
        server_.Post("/empty", [](const httplib::Request&, httplib::Response& res) { res.set_content("", "text/plain"); });
        server_.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
            std::this_thread::sleep_for(300ms);
            res.set_content("late", "text/plain");
        });
        server_.Get("/late", [](const httplib::Request&, httplib::Response& res) {
            std::this_thread::sleep_for(5500ms);
            res.set_content("late", "text/plain");
        });
        // Holds its reply until the destructor sets release_. Waiting gives up the mutex, so
        // recording handlers can still take it meanwhile.
        server_.Get("/silent", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock<std::mutex> lock(mutex_);
            released_.wait(lock, [this] { return release_; });
            res.set_content("too late", "text/plain");
        });
        server_.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            // 2 << 20 is 2097152 bytes, twice the 1048576 that the size test names as the default
            // limit.
            res.set_content(std::string(2 << 20, 'x'), "text/plain");
        });
        server_.Get("/endless", [](const httplib::Request&, httplib::Response& res) {
            // The provider never signals an end, so the stream stops only when a write fails. At 5
            // bytes every 5 ms, 300 ms brings at most about 300 bytes, so the time limit is met
            // long before the size limit.
            res.set_chunked_content_provider("text/plain", [](size_t, httplib::DataSink& sink) {
                std::this_thread::sleep_for(5ms);
                return sink.write("more ", 5);
            });
        });
        // One request per connection, so stopping never waits on an idle kept-alive one.
        server_.set_keep_alive_max_count(1);
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // A stop before the server runs would be lost, and the thread would never end.
        while (!server_.is_running()) std::this_thread::sleep_for(1ms);
    }
    // The flag is set before stopping because a handler still waiting in /silent would keep the
    // server from finishing, and the join would then never return. The thread uses server_, so it
    // must end before the members are destroyed.
    ~StandIn() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            release_ = true;
        }
        released_.notify_all();
        server_.stop();
        thread_.join();
    }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    // Replies to path with a redirect to location.
    void redirect(const std::string& path, int status, const std::string& location) {
        server_.Post(path, [=](const httplib::Request&, httplib::Response& res) { res.set_redirect(location, status); });
    }
    // Whether anything reached path, and the bodies that did.
    std::vector<std::string> bodiesAt(const std::string& path) {
        // Handlers append from the server's threads, hence the lock. Looking up a path nothing
        // reached inserts and returns an empty list.
        std::lock_guard<std::mutex> lock(mutex_);
        return bodies_[path];
    }
    // Registers both methods because a redirect may turn a POST into a GET. Each entry is the
    // method, a space and the body, so a GET without a body is kept as "GET ".
    void record(const std::string& path) {
        auto keep = [this, path](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard<std::mutex> lock(mutex_);
            bodies_[path].push_back(req.method + " " + req.body);
            res.set_content("recorded", "text/plain");
        };
        server_.Get(path, keep);
        server_.Post(path, keep);
    }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable released_;
    bool release_ = false;
    std::map<std::string, std::vector<std::string>> bodies_;
};

// A port nobody listens on: bound for a moment, then closed.
int closedPort() {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof addr;
    // The port is still zero here, which lets the system pick a free one; getsockname then reads
    // back which it was.
    bind(fd, reinterpret_cast<sockaddr*>(&addr), size);
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &size);
    close(fd);
    return ntohs(addr.sin_port);
}

// What a request reported, in order.
struct Events {
    std::vector<std::string> list;
    std::string text;
    // The callbacks hold a pointer to this object, so it must outlive any delivery. The tests
    // declare it before the request for that reason.
    void watch(WebRequest& request) {
        request.onStatus([this](int status) { list.push_back("status " + std::to_string(status)); });
        request.onComplete([this](const std::string& reply) {
            list.push_back("complete");
            text = reply;
        });
        request.onError([this](const std::string& why) {
            list.push_back("error");
            text = why;
        });
    }
};

class WebRequestTest : public ::testing::Test {
protected:
    // A fresh clock for every test: the web client installs its poller and hold on each anew.
    WebRequestTest() {
        auto clock = std::make_unique<VirtualClock>();
        // The plain pointer is taken before ownership moves to Clock, and it is good only as long
        // as this clock stays installed.
        clock_ = clock.get();
        Clock::use(std::move(clock));
    }

    // Virtual time passes; a request in flight holds it until its reply is in.
    void advance(double ms) { clock_->advance(ms); }

    StandIn server_;
    VirtualClock* clock_;
};

// A reply that is not valid JSON becomes a default Json, so the field comparisons fail instead of
// an empty optional being read.
Json replyOf(const Events& events) { return parseJson(events.text).value_or(Json()); }

}  // namespace

TEST_F(WebRequestTest, PostSendsKoreanFieldsFormEncodedInTheBodyAndOutlivesItsHandle) {
    Events events;
    {
        // The memo value contains the characters that separate and escape form fields. Unescaped,
        // its ampersand would split it into two fields and its plus sign would be read as a space.
        auto request = WebRequest::create(server_.url("/echo"), WebRequest::Method::POST,
                                          {{"id", "p01"}, {"name", "홍길동"}, {"memo", "a&b=c d+e%"}});
        events.watch(*request);
        request->start();
        EXPECT_TRUE(request->inFlight());
        EXPECT_TRUE(events.list.empty());  // never inside start()
    }
    // The only handle is gone by now, so delivery here shows that a started request keeps itself
    // alive until its reply is in.
    advance(1);
    ASSERT_EQ(events.list, (std::vector<std::string>{"status 200", "complete"})) << events.text;
    Json reply = replyOf(events);
    EXPECT_EQ(reply["method"], "POST");
    EXPECT_EQ(reply["path"], "/echo");
    EXPECT_EQ(reply["type"], "application/x-www-form-urlencoded");
    EXPECT_EQ(reply["params"], (Json{{"id", "p01"}, {"name", "홍길동"}, {"memo", "a&b=c d+e%"}}));
    EXPECT_EQ(WebRequest::inFlightCount(), 0);
}

TEST_F(WebRequestTest, GetSendsTheFieldsAsQueryAfterTheAddressOwn) {
    Events events;
    auto request = WebRequest::create(server_.url("/echo?x=1"), WebRequest::Method::GET, {{"name", "홍 길동"}});
    // The address already has a query, so the field is joined with an ampersand and not a second
    // question mark. The space becomes %20.
    EXPECT_EQ(request->url(), server_.url("/echo?x=1&name=%ED%99%8D%20%EA%B8%B8%EB%8F%99"));
    events.watch(*request);
    request->start();
    advance(1);
    ASSERT_EQ(events.list.back(), "complete");
    Json reply = replyOf(events);
    EXPECT_EQ(reply["method"], "GET");
    EXPECT_EQ(reply["body"], "");
    EXPECT_EQ(reply["params"], (Json{{"x", "1"}, {"name", "홍 길동"}}));
    EXPECT_EQ(request->status(), 200);
}

// A status is reported only when a server answered: the 404 gives a status and then an error,
// while a refused connection or a foreign protocol gives the error alone.
TEST_F(WebRequestTest, OutcomesOfRepliesAndFailures) {
    struct Case {
        std::string url;
        std::vector<std::string> events;
        std::string text;  // the reply, or a part of the error's description
    } cases[] = {
        {server_.url("/empty"), {"status 200", "complete"}, ""},
        {server_.url("/missing"), {"status 404", "error"}, "HTTP 404"},
        {"http://127.0.0.1:" + std::to_string(closedPort()) + "/kapp/api.php", {"error"}, "onnect"},
        {"file:///etc/passwd", {"error"}, "rotocol"},
    };
    for (const auto& c : cases) {
        Events events;
        auto request = WebRequest::create(c.url, WebRequest::Method::POST, {{"mode", "login"}});
        events.watch(*request);
        request->start();
        advance(1);
        EXPECT_EQ(events.list, c.events) << c.url;
        // The expected parts leave out the first letter, so "Connect" and "connect" both match. An
        // empty part is found in any text, which leaves the /empty case to the event list.
        EXPECT_NE(events.text.find(c.text), std::string::npos) << c.url << ": " << events.text;
        EXPECT_FALSE(request->inFlight());
    }
}

// Statuses 307 and 308 repeat the POST with its body, so following them to another port would hand
// the password to another origin. 303 turns the request into a GET without a body, so its landing
// shows "GET " alone.
TEST_F(WebRequestTest, APostsBodyFollowsRedirectsOnlyWithinItsOrigin) {
    StandIn other;  // another port: another origin
    other.record("/catch");
    server_.record("/landing");
    server_.redirect("/away", 307, other.url("/catch"));
    server_.redirect("/away308", 308, other.url("/catch"));
    // A relative location stays within the same origin, so the body may go along.
    server_.redirect("/near", 307, "/landing");
    server_.redirect("/seeOther", 303, server_.url("/landing"));
    struct Case {
        const char* path;
        std::vector<std::string> events;
        const char* text;
        const char* landed;  // what /landing received, "" for nothing
    } cases[] = {
        {"/away", {"error"}, "another origin", ""},
        {"/away308", {"error"}, "another origin", ""},
        {"/near", {"status 200", "complete"}, "recorded", "POST password=pw"},
        {"/seeOther", {"status 200", "complete"}, "recorded", "GET "},
    };
    for (const auto& c : cases) {
        Events events;
        auto request = WebRequest::create(server_.url(c.path), WebRequest::Method::POST, {{"password", "pw"}});
        events.watch(*request);
        request->start();
        advance(1);
        EXPECT_EQ(events.list, c.events) << c.path;
        EXPECT_NE(events.text.find(c.text), std::string::npos) << c.path << ": " << events.text;
        auto landed = server_.bodiesAt("/landing");
        // The list grows over the whole loop and only its last entry is compared. The two refused
        // cases therefore have to come first, while /landing has still received nothing.
        EXPECT_EQ(landed.empty() ? "" : landed.back(), std::string(c.landed)) << c.path;
    }
    EXPECT_TRUE(other.bodiesAt("/catch").empty());  // the password never left its origin
}

// These limits run in real time: one virtual millisecond is enough for each case, because the
// clock is held until the request ends. No status is reported, even though the server did begin a
// reply.
TEST_F(WebRequestTest, RepliesBeyondTheSizeOrTimeLimitAreErrors) {
    struct Case {
        const char* path;
        // Fields left out of the braces keep their defaults, so each case changes at most one
        // limit.
        WebRequest::Limits limits;
        const char* text;
    } cases[] = {
        {"/big", {}, "larger than 1048576 bytes"},
        {"/echo", {.maxReplyBytes = 10}, "larger than 10 bytes"},
        {"/endless", {.totalMs = 300}, "timed out"},
    };
    for (const auto& c : cases) {
        Events events;
        auto request = WebRequest::create(server_.url(c.path));
        request->setLimits(c.limits);
        events.watch(*request);
        request->start();
        advance(1);
        EXPECT_EQ(events.list, std::vector<std::string>{"error"}) << c.path;
        EXPECT_NE(events.text.find(c.text), std::string::npos) << c.path << ": " << events.text;
    }
}

TEST_F(WebRequestTest, AReplyArrivesBeforeVirtualTimePasses) {
    std::vector<std::string> order;
    const double sent = clock_->now();
    // Seconds late, as a loaded machine may be: still in before the time passes.
    auto request = WebRequest::create(server_.url("/late"));
    // Records the virtual time that passed since sending. The server takes 5.5 real seconds, yet
    // the expected value is 0.000000, because the clock stands still while it waits.
    request->onComplete([&](const std::string& text) { order.push_back(text + " after " + std::to_string(clock_->now() - sent)); });
    request->start();
    // Due at 100 of the 200 ms advanced below, so it would fire first if time moved on without
    // waiting for the reply.
    Clock::get().setTimeout(100, [&] { order.push_back("timeout"); });
    advance(200);
    EXPECT_EQ(order, (std::vector<std::string>{"late after 0.000000", "timeout"}));
}

TEST_F(WebRequestTest, ASilentServiceHoldsVirtualTimeOnlyForTheHoldLimit) {
    // The setter returns the former limit, which is put back at the end. That last call also
    // confirms that 300 was in force.
    const double before = WebRequest::setHoldLimit(300);
    bool timedOut = false, called = false;
    auto request = WebRequest::create(server_.url("/silent"));
    request->onComplete([&](const std::string&) { called = true; });
    request->onError([&](const std::string&) { called = true; });
    // The hold counts from the start, so the wait is measured from before it.
    auto began = std::chrono::steady_clock::now();
    request->start();
    Clock::get().setTimeout(6000, [&] { timedOut = true; });

    advance(6000);
    EXPECT_GE(std::chrono::steady_clock::now() - began, 300ms);
    EXPECT_TRUE(timedOut);
    EXPECT_FALSE(called);
    // Reaching the hold limit only lets virtual time go on; the request itself neither fails nor
    // ends.
    EXPECT_TRUE(request->inFlight());
    // Ends the request while the locals its callbacks refer to still exist.
    request->cancel();
    EXPECT_EQ(WebRequest::setHoldLimit(before), 300);
}

// Tries three ways to end a request early, each after it has started and while the server sleeps
// for 300 ms. None may report anything, not even an error, and none may leave the request counted
// as in flight.
TEST_F(WebRequestTest, CancelAGoneOwnerOrAStoppedModuleSilenceTheRequest) {
    enum Way { Cancel, OwnerGone, ModuleStopped };
    for (Way way : {Cancel, OwnerGone, ModuleStopped}) {
        Events events;
        auto owner = std::make_shared<int>(0);
        std::shared_ptr<WebRequest> request;
        // A fresh module each time: a stopped one stays stopped for the process.
        const ModuleId module = ModuleScope::newModule();
        {
            // The request takes its module from the scope it is created in, so the scope may close
            // before start().
            ModuleScope scope(module);
            request = WebRequest::create(server_.url("/slow"));
        }
        events.watch(*request);
        request->setOwner(owner);
        request->start();
        if (way == Cancel) request->cancel();
        // Dropping the only strong reference is enough, which requires that the request does not
        // keep its owner alive.
        if (way == OwnerGone) owner.reset();
        if (way == ModuleStopped) ModuleScope::stopModule(module);
        advance(1000);
        EXPECT_TRUE(events.list.empty()) << way;
        EXPECT_FALSE(request->inFlight()) << way;
        request->start();  // a cancelled request stays cancelled
        EXPECT_FALSE(request->inFlight()) << way;
    }
    EXPECT_EQ(WebRequest::inFlightCount(), 0);
}

TEST_F(WebRequestTest, CallbacksRunInTheRequestsModuleAndTheirFailuresStayThere) {
    std::vector<std::string> traced;
    TraceSink previous = setTraceSink([&](std::string_view line) { traced.emplace_back(line); });
    ModuleId seen = kShellModule;
    std::shared_ptr<WebRequest> request;
    const ModuleId module = ModuleScope::newModule();
    {
        ModuleScope scope(module);
        request = WebRequest::create(server_.url("/empty"), WebRequest::Method::POST);
    }
    EXPECT_EQ(request->module(), module);
    request->onStatus([&](int) { seen = ModuleScope::current(); });
    // The exception must not come out of advance(); it should end up as a single trace line that
    // contains its message.
    request->onComplete([](const std::string&) { throw std::runtime_error("handler broke"); });
    request->start();
    advance(1);
    // Restored before the checks, since the sink writes into a local vector and a failed assertion
    // returns at once.
    setTraceSink(previous);
    EXPECT_EQ(seen, module);
    ASSERT_EQ(traced.size(), 1u);
    EXPECT_NE(traced[0].find("handler broke"), std::string::npos);
}

// Nothing holds real time for a reply, so the loop has to run due work itself until the request
// leaves flight.
TEST(WebRequestRealClock, RepliesArriveThroughThePollerOnTheRealClock) {
    StandIn server;
    Clock::use(std::make_unique<RealClock>());
    Events events;
    auto request = WebRequest::create(server.url("/echo"), WebRequest::Method::GET, {{"a", "1"}});
    events.watch(*request);
    request->start();
    // The minute is only a safety net; the loop ends with the reply.
    const auto giveUp = std::chrono::steady_clock::now() + 1min;
    while (request->inFlight() && std::chrono::steady_clock::now() < giveUp) {
        Clock::get().runDue();
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_EQ(events.list, (std::vector<std::string>{"status 200", "complete"}));
    // Replaces the real clock again so that it is not left installed after this test.
    Clock::use(std::make_unique<VirtualClock>());
}

// Makes a self-signed certificate on the spot, which no authority vouches for. The request must
// fail with an error about the certificate before the handler can run.
TEST_F(WebRequestTest, AnHttpsServerWithAnUntrustedCertificateIsRefused) {
    namespace fs = std::filesystem;
    std::string pattern = (fs::temp_directory_path() / "tq-tls-XXXXXX").string();
    fs::path dir = mkdtemp(pattern.data());
    // The -nodes option leaves the key without a passphrase, so the server can load it unattended.
    std::string make = "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 -keyout '" +
                       (dir / "key.pem").string() + "' -out '" + (dir / "cert.pem").string() + "' >/dev/null 2>&1";
    if (std::system(make.c_str()) != 0) {
        fs::remove_all(dir);
        GTEST_SKIP() << "no openssl to make a certificate";
    }
    httplib::SSLServer server((dir / "cert.pem").c_str(), (dir / "key.pem").c_str());
    bool served = false;
    server.Get("/echo", [&](const httplib::Request&, httplib::Response& res) {
        served = true;
        res.set_content("secret", "text/plain");
    });
    int port = server.bind_to_any_port("127.0.0.1");
    std::thread thread([&] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(1ms);

    Events events;
    auto request = WebRequest::create("https://127.0.0.1:" + std::to_string(port) + "/echo");
    events.watch(*request);
    request->start();
    advance(1);
    // The server thread is stopped and joined before served is read, so the flag is no longer
    // shared by then.
    server.stop();
    thread.join();
    fs::remove_all(dir);

    EXPECT_EQ(events.list, (std::vector<std::string>{"error"}));
    EXPECT_NE(events.text.find("certificate"), std::string::npos) << events.text;
    // The refusal has to come during the handshake: had the request been sent first, the handler
    // would have set this flag even if the reply was then dropped.
    EXPECT_FALSE(served);
}
