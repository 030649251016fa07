/*
 * Carries a method name and its string arguments between processes as one JSON datagram over a
 * Unix socket. A sender turns the channel name into a path in a private per-user folder, encodes
 * the message and hands it to the socket without waiting. A receiver binds the same path, polls it
 * and decodes what arrives, so it has to be listening before a send can succeed. Within a process,
 * all sends share one socket and one remembered folder, the latter guarded by a mutex.
 */
#include "platform/io/LocalChannel.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

#include "platform/io/Json.h"

namespace fs = std::filesystem;

namespace tq {
namespace {

// Room for the longest line the debug log sends (20000 UTF-16 units, up to 60 kB of UTF-8)
// with its header and arguments.
constexpr size_t kMaxMessage = 256 * 1024;

// The name becomes the tail of a file name, so a separator must not get through: "log.1" passes,
// "a/b" does not.
bool validName(std::string_view name) {
    if (name.empty() || name.size() > 64 || name == "." || name == "..") return false;
    for (char c : name) {
        bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
                  c == '-' || c == '.';
        if (!ok) return false;
    }
    return true;
}

bool toAddress(const fs::path& path, sockaddr_un& addr) {
    std::memset(&addr, 0, sizeof addr);
    addr.sun_family = AF_UNIX;
    const std::string& s = path.native();
    // An empty path is how socketPath reports failure, so callers need just this one check. The
    // ">=" keeps room for the terminating NUL copied below: with a 108-byte sun_path, 107
    // characters fit.
    if (s.empty() || s.size() >= sizeof addr.sun_path) return false;
    std::memcpy(addr.sun_path, s.c_str(), s.size() + 1);
    return true;
}

// Only a folder this user owns and nobody else may enter keeps other users off the channel.
bool isPrivateFolder(const fs::path& dir) {
    struct stat st;
    // lstat does not follow links, so a symlink to a folder is refused. Mode 0700 & 077 gives 0
    // and passes; 0750 & 077 gives 050 and fails.
    return ::lstat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid() &&
           (st.st_mode & 077) == 0;
}

int senderSocket() {
    static int fd = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    // Runs once, after fd is set, because statics initialise in order. The send buffer limits how
    // large a datagram may be, hence twice kMaxMessage, 524288 bytes.
    static bool sized = [] {
        int size = static_cast<int>(kMaxMessage) * 2;
        if (fd >= 0) ::setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &size, sizeof size);
        return true;
    }();
    (void)sized;
    return fd;
}

std::string encode(std::string_view method, const std::vector<std::string>& args) {
    Json message = {{"method", std::string(method)}, {"args", args}};
    // Compact output with UTF-8 left as it is. Invalid UTF-8 becomes U+FFFD; the default handler
    // would throw out of send().
    return message.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Accepts a message whole or not at all: a missing key or a single argument that is not a string
// rejects it. Other keys are ignored.
std::optional<LocalMessage> decode(std::string_view bytes) {
    auto json = parseJson(bytes);
    if (!json || !json->is_object()) return std::nullopt;
    auto method = json->find("method");
    auto args = json->find("args");
    if (method == json->end() || !method->is_string() || args == json->end() || !args->is_array()) {
        return std::nullopt;
    }
    LocalMessage out;
    out.method = method->get<std::string>();
    for (const auto& a : *args) {
        if (!a.is_string()) return std::nullopt;
        out.args.push_back(a.get<std::string>());
    }
    return out;
}

}  // namespace

namespace {

fs::path resolveRuntimeFolder(const char* runtime) {
    if (runtime && *runtime && isPrivateFolder(runtime)) return runtime;
    std::error_code ec;
    fs::path dir = fs::temp_directory_path(ec) / ("tallyquest-" + std::to_string(::getuid()));
    // On failure the temporary path is empty, and the joined path would name a folder in the
    // current directory.
    if (ec) return {};
    ::mkdir(dir.c_str(), 0700);
    // mkdir fails when the folder exists, which is the usual case, so this check decides for new
    // and existing folders alike.
    return isPrivateFolder(dir) ? dir : fs::path();
}

}  // namespace

fs::path LocalChannel::runtimeFolder() {
    // Every log line sends, so the folder found is kept for as long as the settings that
    // chose it stay the same; only a failure is looked up again.
    struct Found {
        // Copies, because the strings getenv points to may change later. TMPDIR is part of the key
        // since temp_directory_path consults it.
        std::string runtime, tmp;
        fs::path dir;
    };
    static std::mutex lock;
    static Found found;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    const char* tmp = std::getenv("TMPDIR");
    const std::string_view runtimeNow = runtime ? runtime : "", tmpNow = tmp ? tmp : "";
    std::lock_guard<std::mutex> hold(lock);
    if (!found.dir.empty() && found.runtime == runtimeNow && found.tmp == tmpNow) return found.dir;
    found = {std::string(runtimeNow), std::string(tmpNow), resolveRuntimeFolder(runtime)};
    return found.dir;
}

fs::path LocalChannel::socketPath(std::string_view channel) {
    if (!validName(channel)) return {};
    fs::path dir = runtimeFolder();
    if (dir.empty()) return {};
    return dir / ("tallyquest-lc-" + std::string(channel));
}

std::string LocalChannel::send(std::string_view channel, std::string_view method,
                               const std::vector<std::string>& args) {
    sockaddr_un addr;
    // Covers an invalid name, no private folder and a path too long for the address.
    if (!toAddress(socketPath(channel), addr)) return ERROR;
    std::string bytes = encode(method, args);
    // The limit applies to the encoded bytes, JSON escapes included, and matches what receive()
    // accepts.
    if (bytes.size() > kMaxMessage) return ERROR;
    int fd = senderSocket();
    if (fd < 0) return ERROR;
    ssize_t sent = ::sendto(fd, bytes.data(), bytes.size(), MSG_DONTWAIT | MSG_NOSIGNAL,
                            reinterpret_cast<const sockaddr*>(&addr), sizeof addr);
    // A datagram goes whole or not at all. Success means it was queued at the receiver, not that
    // it has been read.
    return sent == static_cast<ssize_t>(bytes.size()) ? STATUS : ERROR;
}

std::unique_ptr<LocalReceiver> LocalReceiver::listen(std::string_view channel, std::string* error) {
    auto failWith = [&](std::string text) -> std::unique_ptr<LocalReceiver> {
        if (error) *error = std::move(text);
        return nullptr;
    };
    fs::path path = LocalChannel::socketPath(channel);
    sockaddr_un addr;
    if (!toAddress(path, addr)) return failWith("no usable socket for channel \"" + std::string(channel) + "\"");

    int fd = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return failWith(std::string("socket: ") + std::strerror(errno));
    int size = static_cast<int>(kMaxMessage) * 4;
    ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &size, sizeof size);

    auto bindFailure = [&] {
        // Taken before close(), which may overwrite errno.
        std::string why = std::strerror(errno);
        ::close(fd);
        return failWith("bind " + path.string() + ": " + why);
    };
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0) {
        if (errno != EADDRINUSE) return bindFailure();
        // A socket file is there: taken if someone answers on it, else left over from a receiver
        // that died, and ours to replace.
        int probe = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        bool live = probe >= 0 && ::connect(probe, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) == 0;
        if (probe >= 0) ::close(probe);
        if (live) {
            ::close(fd);
            return failWith("channel \"" + std::string(channel) + "\" already has a receiver");
        }
        ::unlink(path.c_str());
        // Another process can bind the path between the unlink and this call; then this bind fails
        // and is reported.
        if (::bind(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0) return bindFailure();
    }
    // The constructor is private, so make_unique cannot reach it. The receiver now owns fd and the
    // socket file.
    return std::unique_ptr<LocalReceiver>(new LocalReceiver(fd, path));
}

LocalReceiver::LocalReceiver(int fd, fs::path path) : fd_(fd), path_(std::move(path)) {}

LocalReceiver::~LocalReceiver() {
    ::close(fd_);
    ::unlink(path_.c_str());
}

std::optional<LocalMessage> LocalReceiver::receive(int timeoutMs) {
    using clock = std::chrono::steady_clock;
    // Fixed once, so interrupts and dropped datagrams do not extend the wait.
    auto deadline = clock::now() + std::chrono::milliseconds(timeoutMs < 0 ? 0 : timeoutMs);
    // recv cuts a datagram to the buffer's size. The extra byte makes an oversized one show as
    // kMaxMessage + 1 and be dropped, not decoded from a cut copy.
    std::string buffer(kMaxMessage + 1, '\0');
    for (;;) {
        // A negative wait means forever to poll, so a deadline already passed is raised to 0.
        int wait = timeoutMs < 0 ? -1
                                 : static_cast<int>(std::max<long long>(
                                       0, std::chrono::duration_cast<std::chrono::milliseconds>(deadline - clock::now())
                                              .count()));
        pollfd p{fd_, POLLIN, 0};
        int ready = ::poll(&p, 1, wait);
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return std::nullopt;
        ssize_t n = ::recv(fd_, buffer.data(), buffer.size(), MSG_DONTWAIT);
        if (n < 0) {
            // The datagram may be gone by the time recv runs; MSG_DONTWAIT then returns at once
            // and the loop polls again.
            if (errno == EAGAIN || errno == EINTR) continue;
            return std::nullopt;
        }
        // A datagram that is not a message is dropped; keep waiting for one that is.
        if (static_cast<size_t>(n) <= kMaxMessage) {
            if (auto message = decode(std::string_view(buffer.data(), static_cast<size_t>(n)))) return message;
        }
        // Without this, a steady flow of invalid datagrams would keep poll ready and the loop
        // running past the deadline.
        if (timeoutMs >= 0 && clock::now() >= deadline) return std::nullopt;
    }
}

}  // namespace tq
