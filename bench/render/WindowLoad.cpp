// Runs the shell in a window for a while and prints the CPU it used, as a share of one core:
//   window_load books|lesson SECONDS [WINDOW-SCALE [LESSON]]
// "books" shows the book list and leaves it alone; "lesson" plays the fixture lesson, or the
// lesson at LESSON (a path in the install tree). The first second (start-up, loading) is left
// out of the figure.
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/app/Application.h"
#include "platform/io/Folders.h"
#include "platform/time/Clock.h"
#include "shell/MainActivity.h"
#include "shell/ShellStart.h"

namespace {

double cpuSeconds() {
    rusage use{};
    getrusage(RUSAGE_SELF, &use);
    return use.ru_utime.tv_sec + use.ru_stime.tv_sec + (use.ru_utime.tv_usec + use.ru_stime.tv_usec) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: window_load books|lesson SECONDS [WINDOW-SCALE [LESSON]]\n");
        return 2;
    }
    const std::string what = argv[1];
    const double seconds = std::atof(argv[2]);
    const char* install = std::getenv("TQ_INSTALL_DIR");
    tq::Folders::setInstall(install ? install : TQ_INSTALL_TREE);

    tq::ApplicationOptions options;
    options.stageWidth = SHELL_WIDTH;
    options.stageHeight = SHELL_HEIGHT;
    options.windowScale = argc > 3 ? std::atof(argv[3]) : 1;
    tq::Application app(options);
    if (!app.hasWindow()) {
        std::fprintf(stderr, "window_load: no window (%s)\n", app.windowError().c_str());
        return 1;
    }
    Shell shell = startShell(app.stage());
    if (!shell.root) return 1;
    if (what == "lesson")
        shell.root->loadModule(argc > 4 ? argv[4] : "extern_resource/test/lesson.mod", CnttData::Params{});
    else
        shell.root->drawIntroVw();

    double startCpu = 0, startWall = 0;
    tq::Clock& clock = tq::Clock::get();
    clock.setTimeout(1000, [&] {
        startCpu = cpuSeconds();
        startWall = clock.now();
    });
    clock.setTimeout(1000 + seconds * 1000, [&] {
        const double cpu = cpuSeconds() - startCpu;
        const double wall = (clock.now() - startWall) / 1000;
        std::printf("%s: %.3f of a core (%.2f s CPU in %.2f s)\n", what.c_str(), cpu / wall, cpu, wall);
        app.quit();
    });
    return app.run();
}
