/*
 * Tests the debug output, which sends each line both to a viewer over a local channel and to the
 * console. The fixture plays both receivers: a listener on the channel and a sink that collects
 * console lines, so a test writes through CDebug and then compares what arrived on either side.
 * Channel, switches and prefix are static and outlive a test, so the fixture restores the switches
 * and prefix, and the check that depends on a fresh channel runs in its own process. The last test
 * covers the listing helpers, which need no channel.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <regex>

#include "platform/app/Console.h"
#include "platform/display/Sprite.h"
#include "platform/io/LocalChannel.h"
#include "shell/CDebug.h"
#include "tests/fixtures/TempDir.h"

namespace {

// The channel lives in a runtime folder of this test process alone, with a viewer listening,
// and the console is captured.
class DebugChannel : public ::testing::Test {
protected:
    void SetUp() override {
        // Comes before the first use of the channel, so that the listener and the sender look in
        // the same folder.
        setenv("XDG_RUNTIME_DIR", runtimeDir().path().c_str(), 1);
        // The viewer listens before any CDebug call is made; otherwise the start notice would go
        // out with nobody to receive it.
        viewer = tq::LocalReceiver::listen(CDebug::CHANNEL);
        ASSERT_TRUE(viewer);
        // The sink captures this fixture, so TearDown has to put the previous one back before the
        // fixture is destroyed.
        previousSink = tq::setTraceSink([this](std::string_view l) { console.emplace_back(l); });
    }
    void TearDown() override {
        tq::setTraceSink(previousSink);
        CDebug::setIsTrace(true);
        CDebug::setIsDebugOut(true);
        CDebug::prefixStr("");
    }
    std::vector<tq::LocalMessage> drain() {
        // Reads until a receive comes back empty after its wait, so each drain costs at least one
        // such wait even when nothing was sent.
        std::vector<tq::LocalMessage> all;
        while (auto m = viewer->receive(50)) all.push_back(*m);
        return all;
    }

    // One per process: the channel instance outlives each test.
    static TempDir& runtimeDir() {
        static TempDir runtime;
        return runtime;
    }

    std::unique_ptr<tq::LocalReceiver> viewer;
    std::vector<std::string> console;
    tq::TraceSink previousSink;
};

// The channel already made, its start notice taken.
class MadeChannel : public DebugChannel {
protected:
    void SetUp() override {
        // The getter is then called for its side effect: it has the channel made, and drain
        // removes the start notice. Tests built on this can count just their own messages.
        DebugChannel::SetUp();
        (void)CDebug::getIsTrace();
        drain();
    }
};

// The start notice comes once per process, before its first line. Whatever ran before in this
// process (shuffled or repeated runs, one process for the whole suite), the check runs in a
// fresh process of its own: the death-test machinery starts this binary again for it.
TEST_F(DebugChannel, FirstLineFollowsTheStartNotice) {
    // This style starts the binary again instead of merely forking, since a forked child would
    // inherit a channel that had already sent its notice.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Returns the first mismatch as text, or an empty text when all is well. Failed expectations
    // inside the child would not be counted by the parent, so the result has to travel through the
    // exit code.
    auto firstLine = [this]() -> std::string {
        CDebug::out("MainActivity.0.0.0");
        auto got = drain();
        if (got.size() != 2) return "messages: " + std::to_string(got.size());
        if (got[0].method != "debug3" || got[0].args.size() != 1 ||
            !got[0].args[0].starts_with("Debugger Start!!!\n"))
            return "no start notice first: " + got[0].method;
        if (got[1].method != "printViewer" || got[1].args.size() != 2) return "no line second: " + got[1].method;
        std::smatch m;
        if (!std::regex_match(got[1].args[0], m, std::regex("Seq: \t([0-9]+), \t MainActivity\\.0\\.0\\.0")))
            return "line: " + got[1].args[0];
        // The number after Seq is elapsed time, which must still be small for the first line of a
        // new process.
        if (std::stoi(m[1]) >= 1000) return "elapsed: " + m[1].str();
        if (got[1].args[1] != "NOTICE") return "level: " + got[1].args[1];
        // The console shows the line, never the level.
        if (console != std::vector<std::string>{got[1].args[0]}) return "console lines: " + std::to_string(console.size());
        return {};
    };
    // The child leaves through _exit, which skips static destructors, so it closes the viewer and
    // deletes its runtime folder by hand first.
    EXPECT_EXIT(
        {
            const std::string fault = firstLine();
            if (!fault.empty()) std::fprintf(stderr, "%s\n", fault.c_str());
            viewer.reset();
            std::error_code ec;
            std::filesystem::remove_all(runtimeDir().path(), ec);
            _exit(fault.empty() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(MadeChannel, LevelReachesTheViewerUnchanged) {
    CDebug::out("x", "WARN");
    auto got = drain();
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(got.back().args.at(1), "WARN");
}

TEST_F(MadeChannel, TextsOverTheLimitBecomeOneNotice) {
    struct Case {
        std::string text;
        // Length in 16-bit units, which is what the limit counts. Bytes would reject the Korean
        // text, and whole characters would report 20001 for the last case.
        std::size_t units;
        bool whole;
    };
    std::string korean;
    for (int i = 0; i < 20000; ++i) korean += "가";  // 20000 units, 60000 bytes
    const Case cases[] = {
        {std::string(20000, 'a'), 20000, true},
        {std::string(20001, 'a'), 20001, false},
        {korean, 20000, true},
        {korean + "\xF0\x9F\x98\x80", 20002, false},  // a character beyond 16 bits takes two units
    };
    for (const auto& c : cases) {
        console.clear();
        CDebug::out(c.text, "ERROR");
        auto got = drain();
        // An oversized text is replaced, not split: one message arrives either way.
        ASSERT_EQ(got.size(), 1u);
        const std::string& line = got[0].args.at(0);
        if (c.whole) {
            EXPECT_TRUE(line.ends_with(c.text));
            EXPECT_EQ(got[0].args.at(1), "ERROR");
        } else {
            // The notice gives the length of the refused text, and its level is NOTICE whatever
            // level the caller passed.
            EXPECT_TRUE(line.ends_with("CDebug.out   20k를 초과하였습니다. (최대 40kbyte가 한계)   length: " +
                                       std::to_string(c.units)))
                << line;
            EXPECT_EQ(got[0].args.at(1), "NOTICE");
            ASSERT_EQ(console.size(), 1u);
            EXPECT_EQ(console[0], line);
        }
    }
}

TEST_F(MadeChannel, SwitchesAndHeader) {
    CDebug::setIsTrace(false);
    // Turning trace off silences the console alone; the viewer still gets its line.
    CDebug::out("quiet console");
    auto got = drain();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_TRUE(console.empty());

    CDebug::setIsTrace(true);
    CDebug::setIsDebugOut(false);
    CDebug::out("nothing");
    // With debug output off, not even the notice about an oversized text goes out, on either side.
    CDebug::out(std::string(30000, 'a'));
    EXPECT_TRUE(drain().empty());
    EXPECT_TRUE(console.empty());

    CDebug::setIsDebugOut(true);
    CDebug::prefixStr("[shell] ");
    CDebug::out("tagged");
    got = drain();
    ASSERT_EQ(got.size(), 1u);
    // The prefix stands before the sequence part, at the very start of the line.
    EXPECT_TRUE(got[0].args[0].starts_with("[shell] Seq: \t"));
}

TEST_F(MadeChannel, NobodyListeningFailsSilently) {
    // With the listener gone the call must still return normally, and the console still gets the
    // line.
    viewer.reset();
    CDebug::out("into the void");
    EXPECT_EQ(console.size(), 1u);
}

TEST(CDebugTools, DetailListings) {
    EXPECT_EQ(CDebug::getObjDetail(nlohmann::json::object()), "");
    EXPECT_EQ(CDebug::getObjDetail({{"a", "x"}, {"b", 2}}), "\na:x\nb:2");
    EXPECT_EQ(CDebug::getArrayDetail(nlohmann::json::array()), "");
    // A nested array first adds an empty line, then lists its elements one tab deeper, and the
    // outer list goes on without a tab.
    EXPECT_EQ(CDebug::getArrayDetail({1, {2, 3}, "z"}), "\n1\n\n\t2\n\t3\nz");

    auto outer = std::make_shared<tq::Sprite>();
    auto inner = std::make_shared<tq::Sprite>();
    auto leaf = std::make_shared<tq::Sprite>();
    outer->setName("root");
    inner->setName("cntt_frm");
    leaf->setName("close_btn");
    outer->addChild(inner);
    inner->addChild(leaf);
    // The path runs from the topmost ancestor down to the object, joined by dots. An object
    // without a parent gives just its own name.
    EXPECT_EQ(CDebug::getFullPath(*leaf), "root.cntt_frm.close_btn");
    EXPECT_EQ(CDebug::getFullPath(*outer), "root");
}

}  // namespace
