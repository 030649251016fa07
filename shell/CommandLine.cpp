/*
 * Turns argv into a filled CommandLine or a message saying what is wrong. parse reads the options
 * from left to right and makes each folder absolute as it meets it. The service address and the
 * pairing of --headless with --script wait until the end, because they depend on the whole line.
 * serviceAddress judges the address by its text alone; no connection is made.
 */
#include "shell/CommandLine.h"

#include <system_error>

namespace fs = std::filesystem;

const char* const CommandLine::USAGE =
    "usage: tallyquest [--service URL] [--install DIR] [--storage DIR] [--documents DIR]\n"
    "       tallyquest --headless --script FILE [options]\n"
    "       tallyquest --help | --version\n";

namespace {

// Changes ASCII letters only and keeps the length, so offsets found in the lowered copy also hold
// in the original.
std::string lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// "http://host[:port][/path]" or https: a scheme we speak and a host to speak to.
bool serviceAddress(const std::string& url) {
    const std::string l = lower(url);
    std::size_t start = 0;
    if (l.rfind("http://", 0) == 0) start = 7;
    else if (l.rfind("https://", 0) == 0) start = 8;
    else return false;
    const std::size_t end = url.find_first_of("/?#", start);
    std::string authority = url.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (authority.find('@') != std::string::npos) return false;
    std::string host = authority, port;
    // A bracketed IPv6 host has colons of its own, so the port is looked for after the "]":
    // "[::1]:80" gives "[::1]" and ":80".
    if (!authority.empty() && authority.front() == '[') {
        const std::size_t close = authority.find(']');
        if (close == std::string::npos) return false;
        host = authority.substr(0, close + 1);
        port = authority.substr(close + 1);
    } else if (const std::size_t colon = authority.rfind(':'); colon != std::string::npos) {
        host = authority.substr(0, colon);
        port = authority.substr(colon);
    }
    if (host.empty() || host == "[]") return false;
    if (!port.empty()) {
        // The port still carries its colon here, so 2 to 6 characters mean one to five digits,
        // which also keeps std::stoi within range.
        if (port.front() != ':' || port.size() < 2 || port.size() > 6) return false;
        for (std::size_t i = 1; i < port.size(); ++i)
            if (port[i] < '0' || port[i] > '9') return false;
        if (std::stoi(port.substr(1)) > 65535) return false;
    }
    return true;
}

}  // namespace

std::variant<CommandLine, std::string> CommandLine::parse(int argc, const char* const* argv,
                                                          std::string defaultService) {
    CommandLine line;
    line.service = std::move(defaultService);
    bool serviceGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Returns at once: later arguments are not read and the service address is not checked.
        if (a == "--help" || a == "-h") {
            line.help = true;
            return line;
        }
        if (a == "--version") {
            line.version = true;
            return line;
        }
        if (a == "--headless") {
            line.headless = true;
            continue;
        }
        if (a != "--service" && a != "--script" && a != "--install" && a != "--storage" && a != "--documents") {
            return "unknown option " + a;
        }
        if (i + 1 >= argc) return a + " needs a value";
        // The next argument is the value whatever it looks like; a repeated option replaces the
        // earlier one.
        const std::string value = argv[++i];
        if (a == "--service") {
            line.service = value;
            serviceGiven = true;
        } else if (a == "--script") {
            if (value.empty()) return "--script needs a file name";
            line.script = value;
        } else {
            if (value.empty()) return a + ": an empty folder name is refused";
            std::error_code ec;
            fs::path dir = fs::absolute(value, ec);
            if (ec) return a + ": " + value + " cannot be made absolute: " + ec.message();
            dir = dir.lexically_normal();
            if (!dir.has_filename()) dir = dir.parent_path();  // "dir/" is dir
            (a == "--install" ? line.install : a == "--storage" ? line.storage : line.documents) = dir;
        }
    }
    while (!line.service.empty() && line.service.back() == '/') line.service.pop_back();
    // The default is checked too when --service is absent; serviceGiven only picks the wording.
    if (!serviceAddress(line.service)) {
        return std::string(serviceGiven ? "--service" : "the default service") + ": " + line.service +
               " is not an http or https address with a host";
    }
    if (line.headless && line.script.empty()) return "--headless needs --script FILE";
    if (!line.headless && !line.script.empty()) return "--script runs only with --headless";
    return line;
}
