/*
 * Exercises opening web addresses in a browser, first through a replaceable opener that records
 * its calls, then through a fake xdg-open placed on the PATH. The first shows which addresses get
 * through, the second how the address reaches the external program. A last test pins the answers
 * given when no page hosts the program.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#include "platform/net/Browser.h"
#include "platform/net/ExternalInterface.h"

using namespace tq;

TEST(Browser, OnlyWebAddressesReachTheOpenerWithTheirWindowName) {
    std::vector<std::pair<std::string, std::string>> opened;
    // Setting an opener hands back the one before it, which the end of the test puts back because
    // this one captures a local vector.
    auto previous = setBrowserOpener([&](const std::string& url, const std::string& window) {
        opened.emplace_back(url, window);
        return true;
    });
    EXPECT_TRUE(openInBrowser("http://127.0.0.1:9/mypage.htm?mode=SCORE&ps_div=all&id=p01&no=17", "_blank"));
    EXPECT_TRUE(openInBrowser("https://127.0.0.1/a", "_top"));
    for (const char* refused : {"file:///etc/passwd", "--help", "javascript:alert(1)", "", "ftp://host/x",
                                "/usr/bin/xterm"}) {
        EXPECT_FALSE(openInBrowser(refused, "_blank")) << refused;
    }
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0].first, "http://127.0.0.1:9/mypage.htm?mode=SCORE&ps_div=all&id=p01&no=17");
    EXPECT_EQ(opened[0].second, "_blank");
    EXPECT_EQ(opened[1].second, "_top");
    setBrowserOpener(previous);
}

TEST(Browser, XdgOpenGetsTheAddressAsOneArgumentWithoutAShell) {
    namespace fs = std::filesystem;
    std::string pattern = (fs::temp_directory_path() / "tq-browser-XXXXXX").string();
    fs::path dir = mkdtemp(pattern.data());
    fs::path fake = dir / "xdg-open", out = dir / "args";
    // The script writes its argument count and arguments to a temporary name and renames it when
    // done, so the wait below never sees a half-written file.
    std::ofstream(fake) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"$TQ_BROWSER_OUT.tmp\"\n"
                        << "mv \"$TQ_BROWSER_OUT.tmp\" \"$TQ_BROWSER_OUT\"\n";
    chmod(fake.c_str(), 0755);
    // The fake's directory comes first, so it is found ahead of an installed xdg-open, while
    // printf, mv and the rest still resolve.
    std::string path = dir.string() + ":" + getenv("PATH");
    std::string oldPath = getenv("PATH");
    setenv("PATH", path.c_str(), 1);
    setenv("TQ_BROWSER_OUT", out.c_str(), 1);

    // A shell would split this at the ampersand and semicolon and run the touch command. Passed as
    // one argument it arrives unchanged, and no such file appears.
    const std::string url = "http://127.0.0.1/a?x=1&y=$(touch " + (dir / "pwned").string() + ");z='q' \"r\"";
    EXPECT_TRUE(openInBrowser(url, "_blank"));
    // The opener runs on its own; a loaded machine may take a while to start it. The minute is
    // only a safety net: the wait ends when the opener has written.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (!fs::exists(out) && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(out);
    std::string got((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(got, "1\n" + url + "\n");
    EXPECT_FALSE(fs::exists(dir / "pwned"));

    setenv("PATH", oldPath.c_str(), 1);
    unsetenv("TQ_BROWSER_OUT");
    fs::remove_all(dir);
}

TEST(ExternalInterface, ThereIsNoHostingPage) {
    EXPECT_FALSE(ExternalInterface::available());
    EXPECT_FALSE(ExternalInterface::call("scoreClose", {"1", "2"}));
}
