// What the debug log costs per line (a local channel send, received or not) and what encoding a
// score record's fields costs.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>

#include "platform/io/LocalChannel.h"
#include "platform/io/UrlCoding.h"

namespace {

const std::string kLine = "Seq: \t1234, \t MainActivity.onPopLoginSelected.0   id: 홍길동 로그인 요청";

// A private runtime folder for the run, so a viewer of a real session is not disturbed.
struct RuntimeFolder {
    RuntimeFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tq-bench-XXXXXX").string();
        dir = mkdtemp(pattern.data());
        setenv("XDG_RUNTIME_DIR", dir.c_str(), 1);
    }
    ~RuntimeFolder() { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
};

void BM_LocalSendNobodyListens(benchmark::State& state) {
    RuntimeFolder folder;
    for (auto _ : state) benchmark::DoNotOptimize(tq::LocalChannel::send("_mylc", "printViewer", {kLine, "NOTICE"}));
}
BENCHMARK(BM_LocalSendNobodyListens);

void BM_LocalSendAndReceive(benchmark::State& state) {
    RuntimeFolder folder;
    auto receiver = tq::LocalReceiver::listen("_mylc");
    for (auto _ : state) {
        tq::LocalChannel::send("_mylc", "printViewer", {kLine, "NOTICE"});
        benchmark::DoNotOptimize(receiver->receive(0));
    }
}
BENCHMARK(BM_LocalSendAndReceive);

void BM_FormEncodeScoreRecord(benchmark::State& state) {
    tq::FormFields fields;
    for (int i = 0; i < 14; ++i) fields.emplace_back("ps_field" + std::to_string(i), "값 " + std::to_string(i * 37));
    fields.emplace_back("ps_json", std::string(2000, 'x'));
    for (auto _ : state) benchmark::DoNotOptimize(tq::formEncode(fields));
}
BENCHMARK(BM_FormEncodeScoreRecord);

}  // namespace
