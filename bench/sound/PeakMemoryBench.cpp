// Peak resident memory (VmHWM) of the shell playing one thing headless, each in a process of
// its own: the longest lessons for a few seconds (every segment loaded), and the times-table
// drill reciting a table in its listening game. Beside each: the shell alone, and what the
// recordings it loaded would take decoded whole as 44.1 kHz stereo floats, as they were held
// before. Counters in MiB; the time is that of the whole run.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/sound/Recordings.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

fs::path installTree() {
    const char* install = std::getenv("TQ_INSTALL_DIR");
    return install ? install : TQ_BENCH_INSTALL_DIR;
}

// Runs the shell on a scenario and gives its peak resident memory in MiB (negative on failure).
double peakOf(const std::string& scenario) {
    const fs::path work = fs::temp_directory_path() / ("tq-peak-" + std::to_string(::getpid()));
    fs::create_directories(work / "storage");
    fs::create_directories(work / "documents");
    const fs::path script = work / "scenario.txt";
    std::ofstream(script) << scenario;
    std::vector<std::string> args = {TQ_SHELL_PROGRAM, "--headless", "--script", script.string(),
                                     "--install", installTree().string(),
                                     "--storage", (work / "storage").string(), "--documents", (work / "documents").string()};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    double peak = -1;
    if (rc == 0) {
        int status = 0;
        rusage use{};
        if (wait4(pid, &status, 0, &use) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0)
            peak = static_cast<double>(use.ru_maxrss) / 1024.0;  // ru_maxrss is the child's VmHWM in KiB
    }
    std::error_code ec;
    fs::remove_all(work, ec);
    return peak;
}

// MiB the recordings of these module files take decoded whole as 44.1 kHz stereo floats.
double decodedMiB(const std::vector<fs::path>& files) {
    double frames = 0;
    for (const auto& file : files) frames += tq::bench::recordingsOf(file).frames;
    return 8.0 * frames / (1024.0 * 1024.0);
}

// The lesson file and its segments (NNN.mod, NNN_k.mod) in its folder.
std::vector<fs::path> lessonFiles(const std::string& address) {
    const fs::path lesson = installTree() / address;
    const std::string stem = lesson.stem().string() + "_";
    std::vector<fs::path> files = {lesson};
    for (const auto& e : fs::directory_iterator(lesson.parent_path()))
        if (e.path().filename().string().starts_with(stem) && e.path().extension() == ".mod") files.push_back(e.path());
    return files;
}

// The shell alone, measured once for the whole run.
double shellAlone() {
    static const double peak = peakOf("wait 3000\n");
    return peak;
}

void report(benchmark::State& state, double peak, double shell, double decoded) {
    if (peak < 0 || shell < 0) {
        state.SkipWithError("the shell did not run the scenario to its end");
        return;
    }
    state.counters["peak_MiB"] = peak;
    state.counters["shell_alone_MiB"] = shell;
    state.counters["recordings_decoded_MiB"] = decoded;
}

void BM_LessonPlaying(benchmark::State& state, const char* address) {
    for (auto _ : state) {
        const double shell = shellAlone();
        const double peak = peakOf(std::string("launch ") + address + "\nwait 8000\n" +
                                   "expect-visible cntt_frm.holder_mc.loader.content.player.btnStop\n");
        report(state, peak, shell, decodedMiB(lessonFiles(address)));
    }
}
BENCHMARK_CAPTURE(BM_LessonPlaying, lesson_07_006, "extern_resource/lecture_movies/07/006.mod")->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_LessonPlaying, lesson_04_003, "extern_resource/lecture_movies/04/003.mod")->Unit(benchmark::kSecond)->Iterations(1);

// The times-table drill's listening game: course 1, level 5, a table recited for 8 s.
void BM_TimesTableGame(benchmark::State& state) {
    const std::string p = "cntt_frm.holder_mc.loader.practice.";
    for (auto _ : state) {
        const double shell = shellAlone();
        const double peak = peakOf("launch resource/images/main_office/fla/gugudan_student1.mod\nwait 2000\n"
                                   "click " + p + "menu.laver5\nclick " + p + "menu.type1\nclick " + p + "menu.next\n"
                                   "click " + p + "check.next\nwait 8000\nexpect-text " + p + "game.type2.title 7\n");
        const fs::path folder = installTree() / "resource/images/main_office/fla";
        report(state, peak, shell, decodedMiB({folder / "gugudan_student1.mod", folder / "voice99.mod"}));
    }
}
BENCHMARK(BM_TimesTableGame)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
