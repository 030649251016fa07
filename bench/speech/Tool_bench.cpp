// The speech tool's time for every recording of both voice modules, one after another (the
// build runs them side by side, and only when a text file changes).
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// Takes the arguments by value because posix_spawn wants writable char pointers; they point into
// this copy, which stays untouched until the child has ended. The program is named by path, as
// posix_spawn does not search PATH. An exit code other than 0 or an end by a signal gives false.
bool run(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return false;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void speakAll(benchmark::State& state, const std::vector<std::string>& texts) {
    const fs::path out = fs::temp_directory_path() / ("speech-bench-" + std::to_string(::getpid()));
    fs::create_directories(out);
    for (auto _ : state) {
        for (const auto& t : texts) {
            // The module folder goes into the name, since both modules have a Voice3.txt:
            // voice99/sounds/Voice3.txt becomes voice99_Voice3.
            const auto name = fs::path(t).parent_path().parent_path().filename().string() + "_" + fs::path(t).stem().string();
            if (!run({TQ_SPEECH_TOOL, std::string(TQ_SPEECH_TEXTS) + "/" + t, (out / (name + ".wav")).string(),
                      (out / (name + ".cues")).string()})) {
                state.SkipWithError("the speech tool failed");
                // Leaves the remaining texts unspoken. The benchmarks are registered with one
                // iteration, so no further pass follows.
                break;
            }
        }
    }
    // Runs after the timed loop, so deleting the recordings is not part of the time.
    fs::remove_all(out);
}

void BM_SpeakDictationVoice(benchmark::State& state) {
    speakAll(state, {"voice/sounds/GuideVoice.txt", "voice/sounds/HelpVoice.txt", "voice/sounds/Voice1.txt",
                     "voice/sounds/Voice3.txt", "voice/sounds/Voice4.txt"});
}
void BM_SpeakTimesTableVoice(benchmark::State& state) {
    speakAll(state, {"voice99/sounds/GuideVoice.txt", "voice99/sounds/Voice2.txt", "voice99/sounds/Voice3.txt"});
}

BENCHMARK(BM_SpeakDictationVoice)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_SpeakTimesTableVoice)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
