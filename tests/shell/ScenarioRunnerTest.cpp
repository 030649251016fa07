/*
 * Runs the installed executable as a child process and judges it from outside, by exit code,
 * captured output and what it leaves on disk. run() builds on spawn(): the script goes to a file,
 * the child starts with its output redirected into files, and these are read back after it has
 * ended. The test that kills its child calls spawn() directly, because it has to act while the
 * child is still running. TQ_INSTALL_DIR must be set, since the executable's path is built from
 * it.
 */
#include <gtest/gtest.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/io/Files.h"
#include "platform/render/Image.h"
#include "tests/shell/ShellHarness.h"

extern char** environ;
namespace fs = std::filesystem;

namespace {

// An exitCode of -1 means the child could not be started or was ended by a signal. A normal exit
// gives 0 to 255, so the two cannot be confused.
struct Outcome {
    int exitCode = -1;
    std::string out, err;
};

// Runs the application executable headless with a script, as a developer would.
class ScenarioRunnerTest : public ::testing::Test {
public:
    // Starts it on the script with the given environment, its output into outFile and (unless
    // empty) errFile; the process, or 0 when it could not be started.
    pid_t spawn(const std::string& script, const std::string& service, char* const* envp, const std::string& outFile,
                const std::string& errFile = "") {
        // The script file has the same name on every call, so a second spawn() in one test
        // overwrites the first script. Let the first child end before starting another.
        const auto file = dir / "script.txt";
        std::ofstream(file) << script;
        const std::string exe = std::string(getenv("TQ_INSTALL_DIR")) + "/bin/tallyquest";
        std::vector<std::string> args = {exe, "--headless", "--script", file.string(), "--service", service,
                                         "--storage", (dir / "storage").string(), "--documents", (dir / "docs").string()};
        // argv points into the strings of args, so args must be complete before this loop and stay
        // unchanged until posix_spawn returns. The child then has its own copy, and both vectors
        // may go.
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // With no errFile the child keeps the test's own stderr, so its messages appear among the
        // test output.
        if (!errFile.empty())
            posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        pid_t pid = 0;
        // posix_spawn reports failure through its return value and may leave pid undefined, hence
        // the reset to 0 that callers test for.
        if (posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), envp) != 0) pid = 0;
        posix_spawn_file_actions_destroy(&actions);
        return pid;
    }

    Outcome run(const std::string& script, const std::string& service) {
        const std::string outFile = (dir / "out.txt").string(), errFile = (dir / "err.txt").string();
        Outcome o;
        if (const pid_t pid = spawn(script, service, environ, outFile, errFile)) {
            int status = 0;
            // The output files are complete only once the child has ended, so this wait has to
            // come before they are read.
            waitpid(pid, &status, 0);
            o.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        o.out = tq::readFile(outFile).value_or("");
        o.err = tq::readFile(errFile).value_or("");
        return o;
    }

    // dir must stay declared before standIn, which puts its folder inside it. Destruction runs in
    // reverse, so the service thread has stopped before the folder object goes.
    TempDir dir;
    LiveStandIn standIn{dir / "standin"};
};

TEST_F(ScenarioRunnerTest, LogsInOpensABookAndLaunchesAndClosesAModule) {
    const std::string shot = (dir / "page.png").string();
    auto o = run("# the demo pupil\n"
                 "type login_frm.id_txt demo\n"
                 "type login_frm.pw_txt abacus1\n"
                 "click login_frm.login_btn\n"
                 "wait 100\n"
                 "expect-text welcome_frm.name_txt 김하늘\n"
                 "click welcome_frm.study_btn\n"
                 "click intro_frm.bookLst_mc.gugu_0\n"
                 "expect-visible subPage_frm.subGugudan_frm\n"
                 "expect-contains subPage_frm.subGugudan_frm.lssnDscrptTxt_1 재미있게\n"
                 "\n"
                 "launch resource/test/shell/sizebox.mod w=640 h=325\n"
                 "wait 200\n"
                 "expect-visible cntt_frm.holder_mc.loader.sizebox\n"
                 "expect-hidden subPage_frm\n"
                 "click cntt_frm.close_btn\n"
                 "expect-visible subPage_frm.subGugudan_frm\n"
                 "shot " + shot + "\n",
                 standIn.address());
    EXPECT_EQ(o.exitCode, 0) << o.err;
    // The parameters are expected in name order, although the script gives w before h, and with
    // the logged-in pupil's id and no added.
    EXPECT_NE(o.out.find("sizebox: started h=325 id=demo no=1001 w=640"), std::string::npos);
    EXPECT_NE(o.out.find("sizebox: ONCLOSED"), std::string::npos);
    EXPECT_NE(o.out.find("Seq: \t"), std::string::npos);  // the debug channel's lines as they come
    auto image = tq::Image::loadPng(shot);
    EXPECT_EQ(image.width(), 1280);
    EXPECT_EQ(image.height(), 800);
}

TEST_F(ScenarioRunnerTest, AFailedStepNamesItsLineAndWhatWasFound) {
    struct Case {
        std::string script;
        std::string said;
    };
    const Case cases[] = {
        {"wait 10\n# comment\nexpect-text login_frm.id_txt somebody\n", ":3: expect-text login_frm.id_txt somebody"},
        {"click login_frm.nothing_here\n", "no 'nothing_here' in"},
        {"expect-visible login_frm.alert_mc\n", "is hidden"},
        {"fly away\n", "unknown step 'fly'"},
    };
    for (const auto& c : cases) {
        auto o = run(c.script, standIn.address());
        EXPECT_EQ(o.exitCode, 1) << c.script;
        EXPECT_NE(o.err.find(c.said), std::string::npos) << o.err;
    }
}

TEST_F(ScenarioRunnerTest, WhatIsTypedIntoAPasswordFieldIsMaskedInEveryMessage) {
    struct Case {
        std::string script;
        std::string said;
    };
    const Case cases[] = {
        {"type login_frm.pw_txt abacus1\nexpect-text login_frm.pw_txt other\n", "holds \"****\""},
        {"type login_frm.pw_txtt abacus1\n", ":1: type login_frm.pw_txtt ****"},  // a field not found may be one
        {"type login_frm.pw_txt abacus1\nexpect-text login_frm.id_txt abacus1\n", ":2: expect-text login_frm.id_txt ****"},
    };
    for (const auto& c : cases) {
        auto o = run(c.script, standIn.address());
        EXPECT_EQ(o.exitCode, 1) << c.script;
        EXPECT_NE(o.err.find(c.said), std::string::npos) << o.err;
        EXPECT_EQ((o.out + o.err).find("abacus1"), std::string::npos) << o.out << o.err;
    }
}

// A run killed while a module's code is loaded leaves nothing in the temporary folder.
TEST_F(ScenarioRunnerTest, ARunKilledWithAModuleOpenLeavesNothingBehind) {
    const auto tmp = dir / "tmp";
    fs::create_directories(tmp);
    // The debug channel's meeting folder is the user's, kept between runs: elsewhere.
    const auto runtime = dir / "run";
    fs::create_directories(runtime);
    // Replacing the permissions leaves exactly read, write and search for the owner (0700), which
    // is what the XDG rules ask of a runtime folder.
    fs::permissions(runtime, fs::perms::owner_all, fs::perm_options::replace);
    std::vector<std::string> env = {"TMPDIR=" + tmp.string(), "XDG_RUNTIME_DIR=" + runtime.string()};
    for (char** e = environ; *e; ++e) {
        const std::string_view v(*e);
        // rfind with position 0 matches only at the start, so it is a prefix test. The inherited
        // values of the two variables are dropped; otherwise the child would get each name twice
        // and might use the wrong one.
        if (v.rfind("TMPDIR=", 0) != 0 && v.rfind("XDG_RUNTIME_DIR=", 0) != 0) env.emplace_back(v);
    }
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    // The huge wait keeps the child alive with the module open until it is killed.
    const pid_t pid = spawn("launch resource/test/shell/sizebox.mod w=640 h=325\nwait 1000000000\n",
                            standIn.address(), envp.data(), "/dev/null");
    // This check must come before the kill below: kill() with pid 0 signals the whole process
    // group, the test itself included.
    ASSERT_NE(pid, 0);
    // Killed once the module's code is mapped.
    const std::string maps = "/proc/" + std::to_string(pid) + "/maps";
    bool loaded = false;
    // Polls for at most 1200 * 50 ms, about a minute, and stops as soon as the mapping appears.
    for (int i = 0; i < 1200 && !loaded; ++i) {
        loaded = tq::readFile(maps).value_or("").find("tallyquest-code") != std::string::npos;
        if (!loaded) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // SIGKILL cannot be caught, so the child gets no chance to tidy up. Killing and reaping come
    // before the assertion on loaded, so that a failure there leaves no child behind.
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(loaded) << "the module's code never showed in the process's mappings";
    // The streamed part is evaluated only when the check fails, so the iterator is dereferenced
    // only when the folder has an entry.
    EXPECT_TRUE(fs::is_empty(tmp)) << fs::directory_iterator(tmp)->path();
}

}  // namespace
