#include "platform/module/ModuleCode.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <system_error>

namespace fs = std::filesystem;

namespace tq {
namespace {

// Made once per process; removed with everything in it at exit (mapped copies stay mapped).
struct CodeFolder {
    fs::path path;
    std::string error;
    CodeFolder() {
        std::error_code ec;
        fs::path base = fs::temp_directory_path(ec);
        if (ec) base = "/tmp";
        std::string pattern = (base / "tallyquest-code-XXXXXX").string();
        if (char* made = mkdtemp(pattern.data())) {
            path = made;  // mkdtemp makes it 0700
        } else {
            error = std::string("cannot make the private code folder: ") + std::strerror(errno);
        }
    }
    ~CodeFolder() {
        std::error_code ec;
        if (!path.empty()) fs::remove_all(path, ec);
    }
};

CodeFolder& codeFolder() {
    static CodeFolder folder;
    return folder;
}

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

void setError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

}  // namespace

fs::path ModuleCode::folder() { return codeFolder().path; }

std::unique_ptr<ModuleCode> ModuleCode::open(std::string_view libraryBytes, std::string* error) {
    CodeFolder& dir = codeFolder();
    if (dir.path.empty()) {
        setError(error, dir.error);
        return nullptr;
    }
    static std::atomic<unsigned long> serial{0};
    fs::path file = dir.path / ("load-" + std::to_string(++serial) + ".so");

    int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRWXU);
    if (fd < 0) {
        setError(error, "cannot write the module's code: " + std::string(std::strerror(errno)));
        return nullptr;
    }
    bool written = writeAll(fd, libraryBytes);
    bool closed = ::close(fd) == 0;
    std::error_code ec;
    if (!written || !closed) {
        fs::remove(file, ec);
        setError(error, "cannot write the module's code");
        return nullptr;
    }

    void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        fs::remove(file, ec);
        setError(error, std::string("cannot open the module's code: ") + (why ? why : "unknown"));
        return nullptr;
    }
    // A library that opened has run its static constructors: it is never closed (see header).
    auto entry = reinterpret_cast<ModuleEntryFunction>(dlsym(handle, TQ_MODULE_ENTRY_SYMBOL));
    if (!entry) {
        fs::remove(file, ec);
        setError(error, "the module's code has no entry point");
        return nullptr;
    }
    return std::unique_ptr<ModuleCode>(new ModuleCode(std::move(file), handle, entry));
}

ModuleCode::~ModuleCode() { release(); }

void ModuleCode::release() {
    if (file_.empty()) return;
    std::error_code ec;
    fs::remove(file_, ec);
    file_.clear();
}

}  // namespace tq
