#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <variant>

// The application's command line:
//   tallyquest [--service URL] [--install DIR] [--storage DIR] [--documents DIR]
//   tallyquest --headless --script FILE [the same options]
//   tallyquest --help | --version
struct CommandLine {
    std::string service;  // without a trailing "/"
    std::string script;
    bool headless = false;
    bool help = false;
    bool version = false;
    // Absolute; unset when not given.
    std::optional<std::filesystem::path> install, storage, documents;

    static const char* const USAGE;

    // The options, or a message naming the option at fault. An empty folder is refused (it
    // would contain nothing and everything at once), a relative one is made absolute, and the
    // service must be an http or https address with a host.
    static std::variant<CommandLine, std::string> parse(int argc, const char* const* argv,
                                                        std::string defaultService);
};
