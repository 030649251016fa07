/*
 * Works out where the application's standard folders lie on Linux, from the environment, the
 * user-dirs file and the executable's own location. Most folders have a slot in one shared Set: a
 * setter fills it, otherwise the first request computes the default and keeps it. Later changes to
 * the environment therefore go unnoticed for a filled slot until reset() empties it.
 */
#include "platform/io/Folders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace tq {
namespace {

// An empty slot means the folder was neither set nor asked for yet.
struct Set {
    std::optional<fs::path> install, storage, documents, user, desktop;
};

Set& set() {
    static Set s;
    return s;
}

// An unset variable and an empty one look the same to callers, so both lead to the default.
std::string env(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

// Tries HOME, then the password database, and last the temporary folder.
fs::path home() {
    std::string h = env("HOME");
    if (!h.empty()) return h;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return fs::temp_directory_path();
}

fs::path executableDir() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::current_path(ec) : exe.parent_path();
}

// One entry of the user-dirs file, e.g. XDG_DOCUMENTS_DIR="$HOME/Documents".
std::optional<fs::path> userDir(const std::string& key) {
    std::string config = env("XDG_CONFIG_HOME");
    fs::path file = (config.empty() ? home() / ".config" : fs::path(config)) / "user-dirs.dirs";
    std::ifstream in(file);
    std::string line;
    const std::string prefix = key + "=\"";
    while (std::getline(in, line)) {
        if (line.rfind(prefix, 0) != 0 || line.back() != '"') continue;
        std::string value = line.substr(prefix.size(), line.size() - prefix.size() - 1);
        if (value.rfind("$HOME", 0) == 0) {
            // The leading slash has to go, since joining an absolute path would discard home():
            // "$HOME/Documents" leaves "/Documents", which becomes "Documents" under home.
            fs::path rest = fs::path(value.substr(5)).relative_path();
            return rest.empty() ? home() : home() / rest;
        }
        // Any other value that is not absolute is passed over, and the search goes on with the
        // next line.
        if (!value.empty() && value.front() == '/') return fs::path(value);
    }
    return std::nullopt;
}

// The fallback is a plain function pointer, so the lambdas passed in cannot capture anything.
fs::path orDefault(std::optional<fs::path>& slot, fs::path (*fallback)()) {
    if (!slot) slot = fallback();
    return *slot;
}

}  // namespace

fs::path Folders::install() {
    return orDefault(set().install, [] {
        std::string dir = env("TQ_INSTALL_DIR");
        if (!dir.empty()) return fs::path(dir);
        // Installed under a prefix (bin/tallyquest, share/tallyquest/), else the build's tree.
        const fs::path above = executableDir().parent_path();
        std::error_code ec;
        // For /usr/bin/tallyquest, above is /usr, and /usr/share/tallyquest is chosen only if its
        // resource folder exists.
        if (fs::is_directory(above / "share" / "tallyquest" / "resource", ec)) return above / "share" / "tallyquest";
        return above;
    });
}

fs::path Folders::storage() {
    return orDefault(set().storage, [] {
        std::string data = env("XDG_DATA_HOME");
        return (data.empty() ? home() / ".local" / "share" : fs::path(data)) / "tallyquest";
    });
}

// Has no slot: it is worked out afresh on each call, and neither the setters nor reset() affect
// it.
fs::path Folders::state() {
    std::string state = env("XDG_STATE_HOME");
    return (state.empty() ? home() / ".local" / "state" : fs::path(state)) / "tallyquest";
}

fs::path Folders::documents() {
    return orDefault(set().documents, [] { return userDir("XDG_DOCUMENTS_DIR").value_or(home() / "Documents"); });
}

// The other defaults call home() directly, so setUser() does not move them.
fs::path Folders::user() {
    return orDefault(set().user, [] { return home(); });
}

fs::path Folders::desktop() {
    return orDefault(set().desktop, [] { return userDir("XDG_DESKTOP_DIR").value_or(home() / "Desktop"); });
}

void Folders::setInstall(fs::path dir) { set().install = std::move(dir); }
void Folders::setStorage(fs::path dir) { set().storage = std::move(dir); }
void Folders::setDocuments(fs::path dir) { set().documents = std::move(dir); }
void Folders::setUser(fs::path dir) { set().user = std::move(dir); }
void Folders::setDesktop(fs::path dir) { set().desktop = std::move(dir); }
void Folders::reset() { set() = Set{}; }

}  // namespace tq
