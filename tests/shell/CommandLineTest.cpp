/*
 * Checks how CommandLine::parse turns an argument list into either a filled CommandLine or an
 * error text, the two alternatives of the variant it returns. The tests go through the local
 * parse(), which supplies the program name and a default service address, so a case lists just the
 * options it is about. Failures are judged by the option the message names, successes by the
 * fields filled in.
 */
#include <gtest/gtest.h>

#include <vector>

#include "shell/CommandLine.h"

namespace {

namespace fs = std::filesystem;

std::variant<CommandLine, std::string> parse(std::vector<const char*> args) {
    // argv[0] holds the program name, as in main(). The vector is taken by value, so the insert
    // leaves the caller's list alone.
    args.insert(args.begin(), "tallyquest");
    return CommandLine::parse(static_cast<int>(args.size()), args.data(), "http://127.0.0.1:8080");
}

TEST(CommandLine, ErrorsNameTheOptionAtFault) {
    struct Case {
        std::vector<const char*> args;
        const char* named;  // what the message must contain
    } cases[] = {
        {{"--storage", ""}, "--storage"},
        {{"--documents", ""}, "--documents"},
        {{"--install", ""}, "--install"},
        {{"--storage"}, "--storage"},
        {{"--frobnicate"}, "--frobnicate"},
        {{"--service", "notaurl"}, "--service"},
        {{"--service", "ftp://host"}, "--service"},
        {{"--service", "http://"}, "--service"},
        {{"--service", "https:///path"}, "--service"},
        {{"--service", "http://:8080"}, "--service"},
        {{"--service", "http://host:port"}, "--service"},
        {{"--service", "http://host:99999"}, "--service"},
        {{"--service", "http://user@host"}, "--service"},
        {{"--headless"}, "--script"},
        {{"--script", "s.txt"}, "--headless"},
    };
    for (const Case& c : cases) {
        auto got = parse(c.args);
        // Has to stop here on a case that parsed: std::get on the next line would throw for the
        // wrong alternative.
        ASSERT_TRUE(std::holds_alternative<std::string>(got)) << c.named;
        EXPECT_NE(std::get<std::string>(got).find(c.named), std::string::npos) << std::get<std::string>(got);
    }
}

TEST(CommandLine, FoldersAreMadeAbsoluteAndServicesWithAHostPass) {
    auto got = parse({"--storage", "rel/store/", "--documents", "/abs/docs", "--service", "HTTPS://svc.example:8443/"});
    ASSERT_TRUE(std::holds_alternative<CommandLine>(got)) << std::get<std::string>(got);
    const auto& line = std::get<CommandLine>(got);
    // The trailing slash must be gone as well: a path ending in "store/" has an empty last element
    // and would compare unequal.
    EXPECT_EQ(*line.storage, fs::current_path() / "rel" / "store");
    EXPECT_EQ(*line.documents, fs::path("/abs/docs"));
    EXPECT_FALSE(line.install.has_value());
    EXPECT_EQ(line.service, "HTTPS://svc.example:8443");

    for (const char* ok : {"http://127.0.0.1:8080", "https://svc", "http://[::1]:80/x"}) {
        EXPECT_TRUE(std::holds_alternative<CommandLine>(parse({"--service", ok}))) << ok;
    }
}

TEST(CommandLine, HelpWinsOverEverythingElse) {
    // "notaurl" alone is an error, as the first test shows, so --help has to win even from behind
    // it.
    auto got = parse({"--service", "notaurl", "--help"});
    ASSERT_TRUE(std::holds_alternative<CommandLine>(got));
    EXPECT_TRUE(std::get<CommandLine>(got).help);
}

}  // namespace
