#pragma once
#include <filesystem>
#include <memory>
#include <string>

// The learning-service stand-in: a development and test peer speaking the service's login,
// score submission and score page on 127.0.0.1. Pupils come from DIR/pupils.json (made with
// the demo pupils when missing; passwords are kept only as salted PBKDF2 hashes), scores are
// appended to DIR/scores.jsonl, one JSON object a line.
class StandIn {
public:
    struct Options {
        std::filesystem::path dataDir;
        int replyDelayMs = 0;  // test tooling: hold every reply this long
    };

    explicit StandIn(Options options);
    ~StandIn();
    StandIn(const StandIn&) = delete;
    StandIn& operator=(const StandIn&) = delete;

    // Binds 127.0.0.1 at the port (0: any free one); the port bound, or -1 (also for a port
    // outside 0..65535).
    int bind(int port);
    // Serves until stop(); call after bind().
    void run();
    // Waits until run() accepts connections (another thread calls run()).
    void waitUntilRunning() const;
    void stop();

    // The service's escape rule: characters beyond FF as %uXXXX, other characters outside
    // A-Z a-z 0-9 @*_+-./ as %XX.
    static std::string escape(const std::string& utf8);
    // A salted hash record {"salt": hex, "hash": hex} for a password.
    static std::string hashPassword(const std::string& password, const std::string& saltHex = "");

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
