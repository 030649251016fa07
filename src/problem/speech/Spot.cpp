/*
 * Builds cues and formats them for traces.
 */
#include "src/problem/speech/Spot.h"

#include <cmath>
#include <cstdio>
#include <utility>

namespace speech {

// length starts as end minus start, so 200 to 700 gives 500, but later changes to it move neither
// end.
Spot::Spot(int code, double start, double end, std::string data)
    : length(end - start), code_(code), start_(start), end_(end), data_(std::move(data)) {}

std::string Spot::toString() const {
    return "code=" + std::to_string(code_) + ", length=" + formatNumber(length) + ", data=" + data_;
}

std::string formatNumber(double v) {
    // The size limit keeps the cast within long long; 2.5 fails the whole-number test and takes
    // the %.15g path.
    if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e15) return std::to_string(static_cast<long long>(v));
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.15g", v);
    return buf;
}

}  // namespace speech
