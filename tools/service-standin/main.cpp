// service-standin --port N --data DIR [--delay-ms MS]
// Prints "listening on port N" as its first line once it accepts connections; runs until killed
// (every reply is written out before it is sent, so a kill loses nothing).
#include <iostream>
#include <limits>
#include <string>

#include "tools/service-standin/StandIn.h"

namespace {

int usage() {
    std::cerr << "usage: service-standin --port N --data DIR [--delay-ms MS]\n";
    return 2;
}

// A whole decimal number from 0 to max.
bool number(const std::string& text, int& out, int max) {
    try {
        std::size_t used = 0;
        out = std::stoi(text, &used);
        return used == text.size() && out >= 0 && out <= max;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

int main(int argc, char** argv) {
    StandIn::Options options;
    options.dataDir = "standin-data";
    int port = 0;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        bool hasValue = i + 1 < argc;
        if (a == "--port" && hasValue) {
            if (!number(argv[++i], port, 65535)) return usage();
        } else if (a == "--data" && hasValue) {
            options.dataDir = argv[++i];
        } else if (a == "--delay-ms" && hasValue) {
            if (!number(argv[++i], options.replyDelayMs, std::numeric_limits<int>::max())) return usage();
        } else {
            return usage();
        }
    }
    StandIn standIn(options);
    int bound = standIn.bind(port);
    if (bound < 0) {
        std::cerr << "service-standin: cannot listen on 127.0.0.1:" << port << "\n";
        return 1;
    }
    std::cout << "listening on port " << bound << std::endl;
    standIn.run();
    return 0;
}
