// tallyquest: the application.
//   tallyquest [--service URL] [--install DIR] [--storage DIR] [--documents DIR]
//   tallyquest --headless --script FILE [the same options]
//   tallyquest --help | --version
#include <ctime>
#include <filesystem>
#include <iostream>
#include <string>

#include "platform/app/Application.h"
#include "platform/app/Runtime.h"
#include "platform/io/Folders.h"
#include "shell/CDebug.h"
#include "shell/CommandLine.h"
#include "shell/LogFile.h"
#include "shell/MainActivity.h"
#include "shell/ScenarioRunner.h"
#include "shell/Settings.h"
#include "shell/ShellStart.h"

namespace {

// The local date and time, for the log's start line (its lines count from there).
std::string startTime() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    char text[32] = "";
    // localtime_r returns null when it cannot convert the time; the text then stays empty and the
    // start line simply has no date.
    if (localtime_r(&now, &local)) std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    auto parsed = CommandLine::parse(argc, argv, settings::DEFAULT_SERVICE);
    if (auto* error = std::get_if<std::string>(&parsed)) {
        std::cerr << "tallyquest: " << *error << "\n" << CommandLine::USAGE;
        return 2;
    }
    const CommandLine& line = std::get<CommandLine>(parsed);
    // Worked out before the folder options below are applied, so the help text and a windowed run
    // use the same path.
    const std::filesystem::path log = tq::Folders::state() / "tallyquest.log";
    if (line.help) {
        std::cout << CommandLine::USAGE << "\nThe log (for reporting a fault; it holds no password): " << log.string()
                  << "\n  at most " << LogFile::DEFAULT_LIMIT / (1024 * 1024) << " MB, the one before it beside it as "
                  << log.filename().string() << ".1\n";
        return 0;
    }
    if (line.version) {
        std::cout << "tallyquest " TQ_VERSION "\n";
        return 0;
    }
    // The folders must be set before anything reads them: the scenario run, the icon path and the
    // shell's art all come after this point.
    if (line.install) tq::Folders::setInstall(*line.install);
    if (line.storage) tq::Folders::setStorage(*line.storage);
    if (line.documents) tq::Folders::setDocuments(*line.documents);
    tq::Runtime::setServiceAddress(line.service);

    // A headless run ends here, so it needs no display and does not reach the log setup below.
    if (line.headless) return ScenarioRunner::run(line.script);


    tq::ApplicationOptions options;
    options.title = "주산 · 암산 학습";
    options.stageWidth = SHELL_WIDTH;
    options.stageHeight = SHELL_HEIGHT;
    options.frameRate = 30;
    options.icon = (tq::Folders::install() / "shell" / "icon.png").string();
    tq::Application app(options);
    if (!app.hasWindow()) {
        std::cerr << "tallyquest: cannot show the window (" << app.windowError() << ").\n"
                  << "  Is DISPLAY (or WAYLAND_DISPLAY) set to a display that is running?\n"
                  << "  To run without a window: tallyquest --headless --script FILE\n";
        return 1;
    }
    // Set after the window check, so a run that cannot show a window leaves before this, and ahead
    // of the first line written, so that the start line can reach the file.
    CDebug::setLogFile(log);
    CDebug::out("tallyquest " TQ_VERSION " started " + startTime());
    // Declared after app, so it is destroyed first; until run returns it keeps the art library and
    // root clip alive.
    Shell shell = startShell(app.stage());
    if (!shell.root) return 1;
    return app.run();
}
