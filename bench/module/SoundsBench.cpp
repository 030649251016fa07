// Loading a lesson segment's recordings from its module file, beside the floor: the same WAV
// bytes read from plain files and decoded alike. Also the bytes read alone (no decoding), and the
// module file as it was packed before, its recordings deflated.
#include <benchmark/benchmark.h>
#include <zip.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "platform/art/Library.h"
#include "platform/io/Files.h"
#include "platform/io/ZipArchive.h"
#include "platform/module/ModuleSounds.h"
#include "platform/sound/Sound.h"

namespace fs = std::filesystem;

namespace {

// The first segment of the first basic lesson, and its longest.
const char* const kSegments[] = {"extern_resource/lecture_movies/02/001_1.mod",
                                 "extern_resource/lecture_movies/02/001_13.mod"};
constexpr std::uint64_t kMaxEntry = 512ull << 20;

// A whole file in one read, as the loader takes a module file.
std::string slurp(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string bytes(fs::file_size(file), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

struct Segment {
    fs::path module, deflated;
    std::vector<fs::path> plain;  // its recordings, as plain files
};

struct Fixture {
    fs::path dir = fs::temp_directory_path() / ("tq-sounds-bench-" + std::to_string(::getpid()));
    std::vector<Segment> segments;
    std::vector<std::string> kept;  // what libzip reads when the deflated copy is closed

    Fixture() {
        const char* install = std::getenv("TQ_INSTALL_DIR");
        fs::create_directories(dir);
        for (const char* name : kSegments) {
            Segment s;
            s.module = fs::path(install ? install : TQ_BENCH_INSTALL_DIR) / name;
            s.deflated = dir / (std::to_string(segments.size()) + "-deflated.mod");
            auto archive = tq::ZipArchive::open(s.module);
            if (!archive) std::abort();
            int err = 0;
            zip_t* out = zip_open(s.deflated.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
            for (int i = 0; i < static_cast<int>(archive->entries().size()); ++i) {
                const tq::ZipEntry& e = archive->entries()[static_cast<std::size_t>(i)];
                if (e.isFolder) continue;
                kept.push_back(archive->read(i, kMaxEntry).value());
                zip_int64_t at = zip_file_add(out, e.name.c_str(),
                                              zip_source_buffer(out, kept.back().data(), kept.back().size(), 0), 0);
                zip_set_file_compression(out, static_cast<zip_uint64_t>(at), ZIP_CM_DEFLATE, 6);
                if (e.name.starts_with("sounds/")) {
                    s.plain.push_back(dir / (std::to_string(segments.size()) + "-" + fs::path(e.name).filename().string()));
                    if (!tq::writeFile(s.plain.back(), kept.back())) std::abort();
                }
            }
            if (zip_close(out) != 0) std::abort();
            segments.push_back(std::move(s));
        }
        kept.clear();
    }
    ~Fixture() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

std::shared_ptr<tq::Library> emptyLibrary() {
    return tq::Library::parse(R"({"stage": {"width": 800, "height": 600, "frameRate": 30}, "root": "Main",
                                  "symbols": {"Main": {"type": "clip", "frames": 1}}})");
}

void fromModule(benchmark::State& state, bool deflated) {
    const Segment& s = fixture().segments[static_cast<std::size_t>(state.range(0))];
    auto library = emptyLibrary();
    for (auto _ : state) {
        auto archive = tq::ZipArchive::openBytes(slurp(deflated ? s.deflated : s.module));
        std::string failed;
        if (!archive || !tq::readModuleSounds(*archive, *library, kMaxEntry, &failed))
            state.SkipWithError("the segment's sounds did not load");
    }
}

}  // namespace

static void SegmentSoundsFromModule(benchmark::State& state) { fromModule(state, false); }
static void SegmentSoundsFromDeflatedModule(benchmark::State& state) { fromModule(state, true); }

// The floor: each recording read from a file of its own and decoded.
static void SegmentSoundsFromPlainFiles(benchmark::State& state) {
    const Segment& s = fixture().segments[static_cast<std::size_t>(state.range(0))];
    auto library = emptyLibrary();
    for (auto _ : state) {
        for (const fs::path& file : s.plain) {
            const std::string bytes = slurp(file);
            auto sound = tq::Sound::fromWav(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
            if (!sound) state.SkipWithError("a recording did not load");
            else library->setSound(file.stem().string(), std::move(*sound));
        }
    }
}

// Reading alone: what the decoding adds to the floor.
static void SegmentSoundBytesFromPlainFiles(benchmark::State& state) {
    const Segment& s = fixture().segments[static_cast<std::size_t>(state.range(0))];
    for (auto _ : state) {
        for (const fs::path& file : s.plain) benchmark::DoNotOptimize(slurp(file));
    }
}

BENCHMARK(SegmentSoundsFromModule)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);
BENCHMARK(SegmentSoundsFromPlainFiles)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);
BENCHMARK(SegmentSoundBytesFromPlainFiles)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);
BENCHMARK(SegmentSoundsFromDeflatedModule)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);
