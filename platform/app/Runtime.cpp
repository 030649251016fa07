/*
 * Answers questions about the system and user language, and holds the settings the program can
 * change. The settings live in one process-wide object without a lock, so set them before other
 * threads read them.
 */
#include "platform/app/Runtime.h"

#include <sys/utsname.h>

#include <cstdlib>

namespace tq {
namespace {

struct Settings {
    std::string serviceAddress = Runtime::DEFAULT_SERVICE_ADDRESS;
    Runtime::InputMode inputMode = Runtime::InputMode::Gesture;
};

// Built on the first call, with the defaults in place until a setter replaces them.
Settings& settings() {
    static Settings s;
    return s;
}

}  // namespace

std::string Runtime::os() {
    utsname u;
    if (uname(&u) != 0) return "Linux";
    return std::string(u.sysname) + " " + u.release;
}

std::string Runtime::language() {
    // The first of these that is set decides, as for message catalogs.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(name);
        // A variable set to an empty text counts as unset, so the next one is tried.
        if (!v || !*v) continue;
        std::string locale = v;
        if (locale == "C" || locale == "POSIX" || locale.rfind("C.", 0) == 0) return "en";
        // Keeps what precedes the territory, encoding or modifier: "ko_KR.UTF-8" gives "ko". If
        // nothing precedes it, the answer is "en".
        std::string code = locale.substr(0, locale.find_first_of("_.@"));
        return code.empty() ? "en" : code;
    }
    return "en";
}

std::string Runtime::version() { return "tqplatform 1.0"; }

std::string Runtime::serviceAddress() { return settings().serviceAddress; }

void Runtime::setServiceAddress(std::string address) {
    while (!address.empty() && address.back() == '/') address.pop_back();
    // Stored without trailing slashes, so callers can append a path that begins with one.
    settings().serviceAddress = std::move(address);
}

Runtime::InputMode Runtime::inputMode() { return settings().inputMode; }
void Runtime::setInputMode(InputMode mode) { settings().inputMode = mode; }

bool Runtime::setConversionMode(ConversionMode) { return false; }

}  // namespace tq
