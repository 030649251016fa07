#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace tq {

// The developer console: the trace output every layer writes to. Lines go to standard output
// unless a sink is installed (the test harness captures them).
void trace(std::string_view line);

using TraceSink = std::function<void(std::string_view line)>;
// Installs a sink and returns the one it replaces; an empty sink restores standard output.
TraceSink setTraceSink(TraceSink sink);

}  // namespace tq
