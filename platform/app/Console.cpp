#include "platform/app/Console.h"

#include <atomic>
#include <chrono>
#include <cstdio>

#include "platform/module/ModuleCode.h"

namespace tq {
namespace {
TraceSink& sink() {
    static TraceSink s;
    return s;
}
}  // namespace

void trace(std::string_view line) {
    if (sink()) {
        sink()(line);
        return;
    }
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    // A flush per line is a write per line; a tenth of a second behind is soon enough for a
    // reader, and the rest goes out at exit.
    using Clock = std::chrono::steady_clock;
    static std::atomic<Clock::rep> lastFlush{0};
    const Clock::rep now = Clock::now().time_since_epoch().count();
    const Clock::rep tenth = std::chrono::duration_cast<Clock::duration>(std::chrono::milliseconds(100)).count();
    if (now - lastFlush.load(std::memory_order_relaxed) >= tenth) {
        lastFlush.store(now, std::memory_order_relaxed);
        std::fflush(stdout);
    }
}

TraceSink setTraceSink(TraceSink s) {
    TraceSink old = std::move(sink());
    sink() = ModuleCode::keep(std::move(s));
    return old;
}

}  // namespace tq
