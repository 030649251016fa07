// The score queue at the two moments a pupil waits on it: the end of a game (one score stored
// into a queue that is full, or into an oversized file another program left) and the start of
// a practice module (the queue read whole).
#include <benchmark/benchmark.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/io/Files.h"
#include "platform/io/Folders.h"
#include "src/student/ScoreQueue.h"
#include "tests/fixtures/TempDir.h"

namespace {


// A score as the end view posts it: fourteen form fields.
tq::FormFields scoreFields(int n) {
    return {{"ps_div", "900"}, {"ps_laver", "3"}, {"ps_type", "2"}, {"ps_line", "4"}, {"ps_speed", "0"},
            {"ps_all", "10"}, {"ps_minute", "3"}, {"ps_second", std::to_string(n % 60)}, {"ps_sosu", "false"},
            {"ps_score", "80"}, {"ps_os", "Linux 6.1.0-18-amd64"}, {"ps_language", "ko"},
            {"ps_version", "tallyquest 1.0"}, {"ps_json", ""}};
}

std::string queueText(int records) {
    nlohmann::json list = nlohmann::json::array();
    for (int i = 0; i < records; ++i)
        list.push_back({{"id", std::to_string(1700000000000LL + i) + "-00000000deadbeef"},
                        {"url", "https://service.example.kr/score_action.htm?member_id=pupil" + std::to_string(i % 40)},
                        {"fields", scoreFields(i)}});
    return list.dump();
}

// The largest queue file that is still read: records up to just under 1 MB.
std::string largestAccepted() {
    int n = 300;
    while (queueText(n + 100).size() < practice::ScoreQueue::MAX_BYTES) n += 100;
    while (queueText(n + 1).size() < practice::ScoreQueue::MAX_BYTES) ++n;
    return queueText(n);
}

struct Storage {
    Storage() {
        tq::Folders::setStorage(dir / "storage");
        tq::createFolders(practice::ScoreQueue::file().parent_path());
    }
    ~Storage() { tq::Folders::reset(); }
    void put(const std::string& text) const { tq::writeFile(practice::ScoreQueue::file(), text); }
    TempDir dir;
};

// End of a game: one score added to a queue file of range(0) records.
void BM_ScoreAddedToQueueOf(benchmark::State& state) {
    Storage storage;
    const std::string text = queueText(static_cast<int>(state.range(0)));
    const auto fields = scoreFields(7);
    for (auto _ : state) {
        state.PauseTiming();
        storage.put(text);
        state.ResumeTiming();
        benchmark::DoNotOptimize(practice::ScoreQueue::add("https://service.example.kr/score_action.htm?member_id=p01", fields));
    }
    state.counters["file_kB"] = static_cast<double>(text.size()) / 1000;
}
BENCHMARK(BM_ScoreAddedToQueueOf)->Arg(300)->Arg(2600)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);

// Start of a practice module: the queue read from the largest file that is accepted.
void BM_StartReadsLargestAcceptedQueue(benchmark::State& state) {
    Storage storage;
    const std::string text = largestAccepted();
    storage.put(text);
    std::size_t n = 0;
    for (auto _ : state) n = practice::ScoreQueue::records().size();
    state.counters["records"] = static_cast<double>(n);
    state.counters["file_kB"] = static_cast<double>(text.size()) / 1000;
}
BENCHMARK(BM_StartReadsLargestAcceptedQueue)->Unit(benchmark::kMillisecond);

// Start of a practice module on a file of range(0) kB of "[": refused and set aside, by its
// nesting up to the size limit and by its size above it.
void BM_StartOnNestedJunkOf(benchmark::State& state) {
    Storage storage;
    const std::string text(static_cast<std::size_t>(state.range(0)) << 10, '[');
    for (auto _ : state) {
        state.PauseTiming();
        storage.put(text);
        state.ResumeTiming();
        benchmark::DoNotOptimize(practice::ScoreQueue::records());
    }
}
BENCHMARK(BM_StartOnNestedJunkOf)->Arg(1024)->Arg(4096)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
