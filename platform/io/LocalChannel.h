#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tq {

// A named local message channel: a method name with text arguments, sent to whatever listens
// under the name on this machine for this user. Carried by a Unix datagram socket named after
// the channel in the user's runtime folder. Sending never blocks.

struct LocalMessage {
    std::string method;
    std::vector<std::string> args;
};

class LocalChannel {
public:
    // The outcome of a send, as a level: "status" when a listener took the message, "error"
    // when nobody listens, its queue is full, or the message cannot be carried.
    static inline const std::string STATUS = "status";
    static inline const std::string ERROR = "error";

    static std::string send(std::string_view channel, std::string_view method,
                            const std::vector<std::string>& args);

    // $XDG_RUNTIME_DIR, else a folder of this user's own (mode 0700) under the temporary folder.
    // Empty when no safe folder can be had.
    static std::filesystem::path runtimeFolder();
    // The socket's path for a channel name; empty for a name that is not a plain word
    // (letters, digits, "_", "-", ".").
    static std::filesystem::path socketPath(std::string_view channel);
};

// The listening end (the log viewer, tests). One receiver per channel name at a time.
class LocalReceiver {
public:
    // Empty when the name is not valid or another receiver holds it.
    static std::unique_ptr<LocalReceiver> listen(std::string_view channel, std::string* error = nullptr);
    ~LocalReceiver();
    LocalReceiver(const LocalReceiver&) = delete;
    LocalReceiver& operator=(const LocalReceiver&) = delete;

    // The next message, waiting at most timeoutMs (0: only what is queued, -1: forever).
    std::optional<LocalMessage> receive(int timeoutMs);

private:
    LocalReceiver(int fd, std::filesystem::path path);
    int fd_;
    std::filesystem::path path_;
};

}  // namespace tq
