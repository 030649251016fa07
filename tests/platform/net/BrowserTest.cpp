#include <gtest/gtest.h>

#include <vector>

#include "platform/net/Browser.h"
#include "platform/net/ExternalInterface.h"

using namespace tq;

TEST(Browser, OnlyWebAddressesReachTheOpenerWithTheirWindowName) {
    std::vector<std::pair<std::string, std::string>> opened;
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

TEST(ExternalInterface, ThereIsNoHostingPage) {
    EXPECT_FALSE(ExternalInterface::available());
    EXPECT_FALSE(ExternalInterface::call("scoreClose", {"1", "2"}));
}
