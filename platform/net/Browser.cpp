#include "platform/net/Browser.h"

#include <spawn.h>
#include <sys/wait.h>

#include <vector>

#include "platform/app/Console.h"
#include "platform/module/ModuleCode.h"

extern char** environ;

namespace tq {
namespace {

BrowserOpener& opener() {
    static BrowserOpener o;
    return o;
}

std::vector<pid_t>& children() {
    static std::vector<pid_t> c;
    return c;
}

// xdg-open exits once it has handed the address over; collect those that have.
void reapChildren() {
    auto& c = children();
    std::erase_if(c, [](pid_t pid) { return ::waitpid(pid, nullptr, WNOHANG) != 0; });
}

bool isWebAddress(const std::string& url) {
    return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

bool xdgOpen(const std::string& url) {
    reapChildren();
    std::string program = "xdg-open";
    std::vector<char*> argv = {program.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return false;
    children().push_back(pid);
    return true;
}

}  // namespace

bool openInBrowser(const std::string& url, const std::string& windowName) {
    // Only web pages: any other scheme would let an address start some other program.
    if (!isWebAddress(url)) {
        trace("openInBrowser: refused " + url);
        return false;
    }
    if (opener()) return opener()(url, windowName);
    return xdgOpen(url);
}

BrowserOpener setBrowserOpener(BrowserOpener replacement) {
    BrowserOpener previous = std::move(opener());
    opener() = ModuleCode::keep(std::move(replacement));
    return previous;
}

}  // namespace tq
