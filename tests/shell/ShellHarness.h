#pragma once
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "job/com/UserInfo.h"
#include "platform/app/Harness.h"
#include "platform/app/Runtime.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/io/Folders.h"
#include "platform/net/Browser.h"
#include "platform/net/WebRequest.h"
#include "shell/CDelayEvent.h"
#include "shell/MainActivity.h"
#include "shell/ScenarioRunner.h"
#include "shell/ShellStart.h"
#include "tests/fixtures/TempDir.h"
#include "tools/service-standin/StandIn.h"

// A learning-service stand-in on its own thread, for one test.
class LiveStandIn {
public:
    // port 0 takes any free one.
    explicit LiveStandIn(const std::filesystem::path& dir, int delayMs = 0, int port = 0)
        : server_(StandIn::Options{dir, delayMs}) {
        port_ = server_.bind(port);
        thread_ = std::thread([this] { server_.run(); });
        server_.waitUntilRunning();
    }
    ~LiveStandIn() {
        server_.stop();
        thread_.join();
    }
    std::string address() const { return "http://127.0.0.1:" + std::to_string(port_); }
    int port() const { return port_; }

private:
    StandIn server_;
    int port_ = 0;
    std::thread thread_;
};

// The shell started headless on a fresh harness, with its folders in a temporary folder and
// the browser replaced by a recorder.
class ShellTest : public ::testing::Test {
public:
    void SetUp() override {
        setenv("XDG_RUNTIME_DIR", dir.path().c_str(), 1);  // no debug viewer of the machine's
        tq::Folders::setStorage(dir / "storage");
        tq::Folders::setDocuments(dir / "documents");
        previousOpener = tq::setBrowserOpener([this](const std::string& url, const std::string&) {
            opened.push_back(url);
            return true;
        });
        UserInfo::id = UserInfo::name = UserInfo::no = "";
    }
    void TearDown() override {
        stopShell();
        tq::setBrowserOpener(previousOpener);
    }
    void startShell(const std::string& service = "http://127.0.0.1:1") {
        tq::Runtime::setServiceAddress(service);
        h = std::make_unique<tq::Harness>(SHELL_WIDTH, SHELL_HEIGHT, 30);
        shell = ::startShell(h->stage());
        ASSERT_TRUE(shell.root);
        h->advance(0);
    }
    void stopShell() {
        if (!h) return;
        if (shell.root) {
            shell.root->emptyHolder();
            h->stage().removeChild(shell.root.get());
        }
        shell = {};
        CDelayEvent::clearAllEvent();
        h.reset();
    }

    MainActivity& root() { return *shell.root; }
    std::shared_ptr<tq::DisplayObject> at(const std::string& path) {
        auto o = h->find(path, shell.root.get());
        EXPECT_TRUE(o) << h->message();
        return o;
    }
    std::string text(const std::string& path) {
        auto f = h->find<tq::TextField>(path, shell.root.get());
        EXPECT_TRUE(f) << h->message();
        return f ? f->text() : "";
    }
    // Visible with all its parents.
    bool shown(const std::string& path) {
        auto o = at(path);
        for (const tq::DisplayObject* p = o.get(); p; p = p->parent())
            if (!p->visible()) return false;
        return o != nullptr;
    }
    void click(const std::string& path) {
        ASSERT_TRUE(h->click(path, shell.root.get())) << h->message();
        EXPECT_EQ(h->message(), "") << path;
    }
    void type(const std::string& path, const std::string& t) { ASSERT_TRUE(h->type(path, t, shell.root.get())) << h->message(); }
    void login(const std::string& id = "demo", const std::string& pw = "abacus1") {
        type("login_frm.id_txt", id);
        type("login_frm.pw_txt", pw);
        click("login_frm.login_btn");
        repliesIn();
        h->advance(100);
    }
    // Lets the network work, without virtual time passing, until done() holds. The minute is
    // only a safety net for a peer that never answers; false then.
    bool networkUntil(const std::function<bool()>& done) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        while (!done()) {
            if (std::chrono::steady_clock::now() > giveUp) return false;
            h->advance(0);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // Every request in flight answered or failed.
    bool repliesIn() {
        return networkUntil([] { return tq::WebRequest::inFlightCount() == 0; });
    }
    int traced(const std::string& s) const {
        return static_cast<int>(std::count_if(h->trace().begin(), h->trace().end(),
                                              [&](const std::string& l) { return l.find(s) != std::string::npos; }));
    }
    // Which of the five areas show.
    std::string area() {
        std::string a;
        for (const char* f : {"login_frm", "welcome_frm", "intro_frm", "subPage_frm", "cntt_frm"})
            if (shown(f)) a += (a.empty() ? "" : "+") + std::string(f);
        return a;
    }

    TempDir dir;
    std::unique_ptr<tq::Harness> h;
    Shell shell;
    std::vector<std::string> opened;
    tq::BrowserOpener previousOpener;
};

// Scenario-runner tests of the installed modules: the folders in a temporary folder, the
// content from the build's install tree, nobody logged in.
template <class Base = ::testing::Test>
class ScenarioTest : public Base {
public:
    void SetUp() override {
        setenv("XDG_RUNTIME_DIR", dir.path().c_str(), 1);
        tq::Folders::setInstall(std::getenv("TQ_INSTALL_DIR"));
        tq::Folders::setStorage(dir / "storage");
        tq::Folders::setDocuments(dir / "documents");
        UserInfo::id = UserInfo::name = UserInfo::no = "";
    }
    void TearDown() override {
        CDelayEvent::clearAllEvent();
        tq::Folders::reset();
    }
    // Replays script (named name in messages) against the service at address.
    static int runScript(const std::string& script, const std::string& name, const std::string& service) {
        tq::Runtime::setServiceAddress(service);
        std::istringstream in(script);
        return ScenarioRunner::run(in, name);
    }

    TempDir dir;
};
