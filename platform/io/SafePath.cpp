/*
 * Rebuilds the name on a stack of components without touching the disk, then appends what remains
 * to the target. "a/../b" gives target/b, while "../b" and "a/.." give nullopt.
 */
#include "platform/io/SafePath.h"

#include <string>
#include <vector>

namespace tq {

std::optional<std::filesystem::path> resolveUnder(const std::filesystem::path& target, std::string_view name) {
    std::vector<std::string> parts;
    std::string part;
    auto flush = [&]() -> bool {
        if (part == "..") {
            if (parts.empty()) return false;
            parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        part.clear();
        return true;
    };
    for (char c : name) {
        if (c == '\0') return std::nullopt;
        if (c == '/' || c == '\\') {
            if (!flush()) return std::nullopt;
        } else {
            part += c;
        }
    }
    // The last component has no separator after it, so it is flushed here.
    if (!flush() || parts.empty()) return std::nullopt;
    std::filesystem::path out = target;
    for (const auto& p : parts) out /= p;
    return out;
}

}  // namespace tq
