// Prints every message sent on a local message channel ("_mylc" for the debug log), one line
// each, until interrupted.
#include <csignal>
#include <cstdio>
#include <string>

#include "platform/io/LocalChannel.h"

namespace {

volatile std::sig_atomic_t g_stop = 0;

void onSignal(int) { g_stop = 1; }

void print(const tq::LocalMessage& message) {
    std::string out;
    if (message.method == "printViewer" && message.args.size() == 2) {
        out = "[" + message.args[1] + "] " + message.args[0];
    } else {
        out = message.method + ":";
        for (const auto& arg : message.args) out += " " + arg;
    }
    std::printf("%s\n", out.c_str());
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s CHANNEL   (the debug log is on _mylc)\n", argv[0]);
        return 2;
    }
    std::string error;
    auto receiver = tq::LocalReceiver::listen(argv[1], &error);
    if (!receiver) {
        std::fprintf(stderr, "%s: %s\n", argv[0], error.c_str());
        return 1;
    }
    // Leave through the receiver's destructor, which removes the channel's socket.
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    std::fprintf(stderr, "listening on %s\n", tq::LocalChannel::socketPath(argv[1]).c_str());
    while (!g_stop) {
        if (auto message = receiver->receive(200)) print(*message);
    }
    return 0;
}
