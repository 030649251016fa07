// tallyquest: the application.
//   tallyquest [--service URL] [--install DIR] [--storage DIR] [--documents DIR]
//   tallyquest --headless --script FILE [the same options]
#include <iostream>
#include <string>

#include "platform/app/Application.h"
#include "platform/app/Runtime.h"
#include "platform/io/Folders.h"
#include "shell/MainActivity.h"
#include "shell/ScenarioRunner.h"
#include "shell/Settings.h"
#include "shell/ShellStart.h"

namespace {

int usage() {
    std::cerr << "usage: tallyquest [--service URL] [--install DIR] [--storage DIR] [--documents DIR]\n"
                 "       tallyquest --headless --script FILE [options]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string service = settings::DEFAULT_SERVICE, script;
    bool headless = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        if (a == "--headless") headless = true;
        else if (a == "--service" && hasValue) service = argv[++i];
        else if (a == "--script" && hasValue) script = argv[++i];
        else if (a == "--install" && hasValue) tq::Folders::setInstall(argv[++i]);
        else if (a == "--storage" && hasValue) tq::Folders::setStorage(argv[++i]);
        else if (a == "--documents" && hasValue) tq::Folders::setDocuments(argv[++i]);
        else return usage();
    }
    while (!service.empty() && service.back() == '/') service.pop_back();
    tq::Runtime::setServiceAddress(service);

    if (headless) {
        if (script.empty()) return usage();
        return ScenarioRunner::run(script);
    }
    if (!script.empty()) return usage();

    tq::ApplicationOptions options;
    options.stageWidth = SHELL_WIDTH;
    options.stageHeight = SHELL_HEIGHT;
    options.frameRate = 30;
    tq::Application app(options);
    Shell shell = startShell(app.stage());
    if (!shell.root) return 1;
    return app.run();
}
