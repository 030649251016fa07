// Unpacking an expansion file, and checking one already unpacked as every start does, each
// beside `unzip` doing the same to the same archive (-o writes everything, -n only checks).
#include <benchmark/benchmark.h>
#include <zip.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "platform/app/Console.h"
#include "utils/Unzipper.h"

namespace fs = std::filesystem;

namespace {

// 600 files of 36 KiB make about 21 MiB unpacked.
constexpr int kFiles = 600;
constexpr std::size_t kFileBytes = 36 << 10;

// Builds the archive in a temporary folder named after the process, so that two runs at once do
// not share it. The benchmarks unpack into subfolders of the same folder, and the destructor
// removes them together with the archive.
struct Fixture {
    fs::path dir, archive;
    std::vector<std::string> data;  // the buffers libzip reads at close

    Fixture() {
        dir = fs::temp_directory_path() / ("tq-unpack-bench-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        archive = dir / "main.obb";
        // A fixed seed gives the archive the same contents on every run.
        std::mt19937 rng(5);
        int err = 0;
        zip_t* z = zip_open(archive.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
        data.reserve(kFiles);
        for (int i = 0; i < kFiles; ++i) {
            std::string bytes(kFileBytes, ' ');
            // Sixteen equally likely letters carry four bits each, so packing can take a file down
            // to about half its size.
            for (char& c : bytes) c = static_cast<char>('a' + rng() % 16);  // compresses about as sound does
            data.push_back(std::move(bytes));
            // The final 0 leaves the bytes owned by `data`; libzip does not free them, so they
            // have to stay in place until zip_close.
            zip_source_t* src = zip_source_buffer(z, data.back().data(), data.back().size(), 0);
            const std::string name = "resource/m" + std::to_string(i % 12) + "/f" + std::to_string(i) + ".bin";
            zip_file_add(z, name.c_str(), src, ZIP_FL_ENC_UTF_8);
        }
        zip_close(z);
    }
    ~Fixture() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

// Built on the first call and shared by the benchmarks. They call it before their timed loops,
// which keeps the making of the archive out of the times.
Fixture& fixture() {
    static Fixture f;
    return f;
}

// The start-up lines go to a console, as they would, but not into the benchmark's report.
struct QuietConsole {
    // Declared before `old`, because members are initialised in order and the trace sink installed
    // there writes to this file. That sink also holds `this`, so the object has to stay where it
    // was made.
    std::FILE* sink = std::fopen("/dev/null", "w");
    tq::TraceSink old = tq::setTraceSink([this](std::string_view line) {
        std::fwrite(line.data(), 1, line.size(), sink);
        std::fputc('\n', sink);
    });
    ~QuietConsole() {
        // The former sink goes back before the file is closed, so no trace line can reach a closed
        // file.
        tq::setTraceSink(std::move(old));
        std::fclose(sink);
    }
};

// Creates the target folder and runs the command through the system shell, so the time includes
// starting the shell and unzip. True means that unzip ended with 0.
bool unzip(const char* mode, const fs::path& into) {
    fs::create_directories(into);
    const std::string command =
        "unzip " + std::string(mode) + " -qq '" + fixture().archive.string() + "' -d '" + into.string() + "'";
    return std::system(command.c_str()) == 0;
}

void clear(const fs::path& into) {
    std::error_code ec;
    fs::remove_all(into, ec);
}

}  // namespace

static void UnpackFresh(benchmark::State& state) {
    QuietConsole quiet;
    const fs::path into = fixture().dir / "ours";
    for (auto _ : state) {
        state.PauseTiming();
        // Removing the last pass's output off the clock makes the next one write all 600 files
        // again; otherwise it would find them there and `written` would fall short.
        clear(into);
        state.ResumeTiming();
        auto result = Unzipper::unzipFile(fixture().archive, into, "obb");
        if (result.written != kFiles) state.SkipWithError("not everything was unpacked");
    }
}

static void UnzipOverwriteFloor(benchmark::State& state) {
    const fs::path into = fixture().dir / "unzip";
    for (auto _ : state) {
        state.PauseTiming();
        clear(into);
        state.ResumeTiming();
        if (!unzip("-o", into / "obb")) state.SkipWithError("unzip -o failed");
    }
}

static void CheckUnpacked(benchmark::State& state) {
    QuietConsole quiet;
    const fs::path into = fixture().dir / "ours-kept";
    // This untimed first call puts the files in place, so that the timed passes find 600 existing
    // files and have nothing to write.
    Unzipper::unzipFile(fixture().archive, into, "obb");
    for (auto _ : state) {
        auto result = Unzipper::unzipFile(fixture().archive, into, "obb");
        if (result.skippedExisting != kFiles) state.SkipWithError("the check wrote files");
    }
}

static void UnzipNoOverwriteFloor(benchmark::State& state) {
    const fs::path into = fixture().dir / "unzip-kept";
    unzip("-o", into / "obb");
    for (auto _ : state) {
        if (!unzip("-n", into / "obb")) state.SkipWithError("unzip -n failed");
    }
}

// Wall-clock time is used because unzip works in a child process, whose processor time would not
// show in this one's.
BENCHMARK(UnpackFresh)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(UnzipOverwriteFloor)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(CheckUnpacked)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(UnzipNoOverwriteFloor)->Unit(benchmark::kMillisecond)->UseRealTime();
