// The installed content's size: every file under the install tree's resource/ and
// extern_resource/ (a file with several hard links counted once), beside what its recordings
// would take stored as the 44.1 kHz 16-bit WAVs the build used to pack. Counters in MB; the
// time is that of reading every module file's recordings.
//   TQ_INSTALL_DIR=PREFIX bench_sound_content   measures an installed prefix instead
#include <benchmark/benchmark.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <utility>

#include "bench/sound/Recordings.h"

namespace {

namespace fs = std::filesystem;

void BM_InstalledContent(benchmark::State& state) {
    const char* install = std::getenv("TQ_INSTALL_DIR");
    const fs::path root = install ? install : TQ_BENCH_INSTALL_DIR;
    for (auto _ : state) {
        std::set<std::pair<dev_t, ino_t>> seen;
        double content = 0, recordings = 0, asWav = 0;
        for (const char* folder : {"resource", "extern_resource"}) {
            if (!fs::exists(root / folder)) continue;
            for (const auto& e : fs::recursive_directory_iterator(root / folder)) {
                struct stat st{};
                if (!e.is_regular_file() || ::stat(e.path().c_str(), &st) != 0) continue;
                if (!seen.insert({st.st_dev, st.st_ino}).second) continue;
                content += static_cast<double>(st.st_size);
                if (e.path().extension() != ".mod") continue;
                const auto packed = tq::bench::recordingsOf(e.path());
                recordings += packed.packedBytes;
                // Mono 16-bit at 44.1 kHz, each with its header.
                asWav += 44.0 * packed.sounds + 2.0 * packed.frames;
            }
        }
        state.counters["content_MB"] = content / 1e6;
        state.counters["recordings_MB"] = recordings / 1e6;
        state.counters["recordings_as_wav_MB"] = asWav / 1e6;
        state.counters["content_with_wav_MB"] = (content - recordings + asWav) / 1e6;
    }
}

}  // namespace

BENCHMARK(BM_InstalledContent)->Unit(benchmark::kSecond)->Iterations(1);
