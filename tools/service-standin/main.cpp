// service-standin --port N --data DIR [--delay-ms MS]
// Prints "listening on port N" as its first line once it accepts connections; runs until killed
// (every reply is written out before it is sent, so a kill loses nothing).
#include <iostream>
#include <string>

#include "tools/service-standin/StandIn.h"

int main(int argc, char** argv) {
    StandIn::Options options;
    options.dataDir = "standin-data";
    int port = 0;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        bool hasValue = i + 1 < argc;
        if (a == "--port" && hasValue) {
            port = std::stoi(argv[++i]);
        } else if (a == "--data" && hasValue) {
            options.dataDir = argv[++i];
        } else if (a == "--delay-ms" && hasValue) {
            options.replyDelayMs = std::stoi(argv[++i]);
        } else {
            std::cerr << "usage: service-standin --port N --data DIR [--delay-ms MS]\n";
            return 2;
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
