#include "platform/app/Console.h"

#include <cstdio>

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
    std::fflush(stdout);
}

TraceSink setTraceSink(TraceSink s) {
    TraceSink old = std::move(sink());
    sink() = std::move(s);
    return old;
}

}  // namespace tq
