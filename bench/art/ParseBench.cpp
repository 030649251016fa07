// Reading art beside its floor, a plain parse of the same text (the document built and
// freed), at sizes from a small module's art to four times the largest.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>
#include <string>

#include "platform/art/Library.h"

namespace {

// Shape symbols of four filled shapes each, as drawn art has, and a root clip placing the
// first hundred of them, until the text is about `bytes` long.
std::string artOfSize(std::size_t bytes) {
    std::string symbols, keys;
    for (int i = 0; symbols.size() < bytes; ++i) {
        const std::string a = std::to_string(i % 97), b = std::to_string(i % 89 + 10);
        symbols += "    \"S" + std::to_string(i) + "\": {\"type\": \"shape\", \"shapes\": [\n"
                   "      {\"rect\": [" + a + ", " + a + ", " + b + ", " + b + "], \"fill\": {\"color\": \"#336699\"}},\n"
                   "      {\"rect\": [" + b + ", " + a + ", " + b + ", " + a + "], \"fill\": {\"color\": \"#CC6633\"}, "
                   "\"stroke\": {\"width\": 2, \"color\": \"#000000\"}},\n"
                   "      {\"roundRect\": [" + a + ", " + b + ", " + b + ", " + b + ", 6], \"fill\": {\"color\": \"#66AA33\"}},\n"
                   "      {\"ellipse\": [" + b + ", " + b + ", " + a + ", " + b + "], \"fill\": {\"color\": \"#AA3366\", \"alpha\": 0.5}}\n"
                   "    ]},\n";
        if (i < 100) {
            keys += std::string(keys.empty() ? "" : ",\n") + "        {\"name\": \"L" + std::to_string(i) +
                    "\", \"keys\": [{\"frame\": 1, \"symbol\": \"S" + std::to_string(i) + "\", \"name\": \"s" +
                    std::to_string(i) + "\", \"x\": " + std::to_string(i % 10 * 80) + ", \"y\": " +
                    std::to_string(i / 10 * 60) + "}]}";
        }
    }
    return "{\n  \"stage\": {\"width\": 800, \"height\": 600, \"frameRate\": 30},\n  \"root\": \"Main\",\n"
           "  \"symbols\": {\n" + symbols + "    \"Main\": {\"type\": \"clip\", \"frames\": 60, \"layers\": [\n" + keys +
           "\n    ]}\n  }\n}\n";
}

void setBytes(benchmark::State& state, const std::string& text) {
    state.SetBytesProcessed(state.iterations() * static_cast<long long>(text.size()));
}

}  // namespace

static void ArtPlainJsonParse(benchmark::State& state) {
    const std::string text = artOfSize(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        auto doc = nlohmann::json::parse(text);
        benchmark::DoNotOptimize(doc);
    }
    setBytes(state, text);
}

static void ArtLibraryParse(benchmark::State& state) {
    const std::string text = artOfSize(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        auto lib = tq::Library::parse(text);
        benchmark::DoNotOptimize(lib);
    }
    setBytes(state, text);
}

// Interleaved by size, so that each figure stands beside its floor.
#define TQ_ART_SIZE(bytes)                                                              \
    BENCHMARK(ArtPlainJsonParse)->Arg(bytes)->Unit(benchmark::kMillisecond);            \
    BENCHMARK(ArtLibraryParse)->Arg(bytes)->Unit(benchmark::kMillisecond)
TQ_ART_SIZE(12 << 10);
TQ_ART_SIZE(100 << 10);
TQ_ART_SIZE(1 << 20);
TQ_ART_SIZE(4 << 20);
