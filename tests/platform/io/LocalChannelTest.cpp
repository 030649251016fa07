/*
 * Checks a named message channel whose receiver sits at a socket file in the runtime folder. The
 * fixture points XDG_RUNTIME_DIR at a new folder for each test, so the fixed name _mylc cannot
 * meet a receiver of another test or of the user's session. Sender and receiver are driven from
 * the same thread: messages wait in the channel until receive takes them, and a send reports
 * STATUS while a receiver is open, ERROR otherwise. The last test works without the fixture and
 * checks which folder is chosen.
 */
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "platform/io/LocalChannel.h"
#include "tests/fixtures/TempDir.h"

using namespace tq;

namespace {

// Each test gets a runtime folder of its own.
class LocalChannelTest : public ::testing::Test {
protected:
    // Members are built in declaration order, so dir_ must stay declared before env_: the folder
    // exists when its path is taken, and the variable is restored before the folder is removed.
    // The mode matters because a folder open to others is passed over, as the last test shows.
    LocalChannelTest() : env_("XDG_RUNTIME_DIR", dir_.path().c_str()) { chmod(dir_.path().c_str(), 0700); }
    TempDir dir_;
    ScopedEnv env_;
};

}  // namespace

TEST_F(LocalChannelTest, ReceiverGetsMethodAndArgumentsAndTheSenderHearsStatus) {
    auto receiver = LocalReceiver::listen("_mylc");
    ASSERT_TRUE(receiver);
    EXPECT_EQ(LocalChannel::socketPath("_mylc").parent_path(), dir_.path());

    // Colon, tabs, comma, spaces and Korean text sit inside one argument, so a separator used in
    // the message format must not split it.
    std::string line = "Seq: \t12, \t MainActivity.reset.0 로그인";
    EXPECT_EQ(LocalChannel::send("_mylc", "printViewer", {line, "NOTICE"}), LocalChannel::STATUS);
    EXPECT_EQ(LocalChannel::send("_mylc", "debug3", {}), LocalChannel::STATUS);

    auto first = receiver->receive(1000);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->method, "printViewer");
    EXPECT_EQ(first->args, (std::vector<std::string>{line, "NOTICE"}));
    auto second = receiver->receive(1000);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->method, "debug3");
    EXPECT_TRUE(second->args.empty());
    EXPECT_FALSE(receiver->receive(0));
}

TEST_F(LocalChannelTest, TheLongestLogLineArrivesWhole) {
    auto receiver = LocalReceiver::listen("_mylc");
    ASSERT_TRUE(receiver);
    std::string text;
    // The syllable takes three bytes in UTF-8, so the argument is 60000 bytes long.
    for (int i = 0; i < 20000; ++i) text += "가";
    EXPECT_EQ(LocalChannel::send("_mylc", "printViewer", {text, "NOTICE"}), LocalChannel::STATUS);
    auto got = receiver->receive(1000);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->args.at(0), text);
}

TEST_F(LocalChannelTest, WithoutReceiverASendIsAnError) {
    EXPECT_EQ(LocalChannel::send("_mylc", "printViewer", {"x", "NOTICE"}), LocalChannel::ERROR);
    {
        auto receiver = LocalReceiver::listen("_mylc");
        ASSERT_TRUE(receiver);
    }
    // The receiver is gone and so is its socket.
    EXPECT_EQ(LocalChannel::send("_mylc", "printViewer", {"x", "NOTICE"}), LocalChannel::ERROR);
}

TEST_F(LocalChannelTest, AFullReceiverMakesSendsFailInsteadOfBlocking) {
    auto receiver = LocalReceiver::listen("_mylc");
    ASSERT_TRUE(receiver);
    std::string chunk(30000, 'x');
    std::string last;
    // Nobody receives, so the queue has to fill up. The limit of 10000 sends (300 MB) only ends
    // the test if no send ever fails.
    for (int i = 0; i < 10000 && last != LocalChannel::ERROR; ++i) {
        last = LocalChannel::send("_mylc", "printViewer", {chunk, "NOTICE"});
    }
    EXPECT_EQ(last, LocalChannel::ERROR);
    // Messages accepted before the failure are still there to be read.
    EXPECT_TRUE(receiver->receive(0));
}

TEST_F(LocalChannelTest, ChannelNamesThatAreNotPlainWordsAreRefused) {
    for (const char* name : {"", ".", "..", "../x", "a/b", "a b", "이름"}) {
        EXPECT_TRUE(LocalChannel::socketPath(name).empty()) << name;
        EXPECT_FALSE(LocalReceiver::listen(name)) << name;
        EXPECT_EQ(LocalChannel::send(name, "m", {}), LocalChannel::ERROR) << name;
    }
}

TEST_F(LocalChannelTest, OneReceiverPerNameButALeftoverSocketIsReplaced) {
    {
        auto first = LocalReceiver::listen("_mylc");
        ASSERT_TRUE(first);
        std::string error;
        EXPECT_FALSE(LocalReceiver::listen("_mylc", &error));
        EXPECT_NE(error.find("already"), std::string::npos) << error;
    }
    // A receiver that died without cleaning up leaves its socket file behind.
    std::string path = LocalChannel::socketPath("_mylc").string();
    // bind creates the socket file and close leaves it in place, just as a killed process would.
    int fd = socket(AF_UNIX, SOCK_DGRAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    // string::copy writes no terminator; the zeroed struct supplies it, since the last byte is
    // left untouched.
    path.copy(addr.sun_path, sizeof addr.sun_path - 1);
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    close(fd);
    auto receiver = LocalReceiver::listen("_mylc");
    ASSERT_TRUE(receiver);
    EXPECT_EQ(LocalChannel::send("_mylc", "printViewer", {"again"}), LocalChannel::STATUS);
}

TEST(LocalChannelFolder, AnUntrustedRuntimeFolderGivesWayToAPrivateOne) {
    TempDir open, tmp;
    chmod(open.path().c_str(), 0777);
    // The null pointer makes ScopedEnv unset the variable, the second value names a folder anyone
    // can write to. The cast gives both elements one type, which the braced list needs.
    for (const char* runtime : {static_cast<const char*>(nullptr), open.path().c_str()}) {
        ScopedEnv r("XDG_RUNTIME_DIR", runtime);
        ScopedEnv t("TMPDIR", tmp.path().c_str());
        auto dir = LocalChannel::runtimeFolder();
        EXPECT_EQ(dir.parent_path(), tmp.path());
        struct stat st;
        // lstat does not follow links, so a symbolic link in place of the folder would show its
        // own mode and fail the check below.
        ASSERT_EQ(lstat(dir.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0700u);
        EXPECT_EQ(st.st_uid, getuid());
    }
}
