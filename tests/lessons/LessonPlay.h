#pragma once
// What a straight play of one segment does with its scene's cue tables: the frames it plays
// (its skips passing over F + 1 to G - 1) and, per table, the interval each played frame is in,
// as the controller's per-frame steps look it up.
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace lessontest {

struct Skip {
    int from, to;
};

// The frames a straight play of a segment of `frames` frames shows, in order.
inline std::vector<int> playedFrames(int frames, const std::vector<Skip>& skips) {
    std::vector<int> out;
    for (int f = 1; f <= frames;) {
        out.push_back(f);
        int next = f + 1;
        for (const Skip& s : skips) {
            if (s.from == f) next = s.to;
        }
        f = next;
    }
    return out;
}

// Interval i of ascending bounds holds frames bounds[i] up to bounds[i + 1]; before the first
// bound: -1 (a board draws nothing), or the last interval for an abacus list.
inline int intervalAt(const std::vector<int>& bounds, int frame, bool wrapsToLast) {
    int at = -1;
    for (std::size_t i = 0; i < bounds.size(); ++i) {
        if (bounds[i] <= frame) at = static_cast<int>(i);
    }
    if (at < 0 && wrapsToLast && !bounds.empty()) at = static_cast<int>(bounds.size()) - 1;
    return at;
}

// Each interval entered in a straight play, with the frame it is entered on.
inline std::vector<std::pair<int, int>> entered(const std::vector<int>& bounds, const std::vector<int>& played,
                                                bool wrapsToLast) {
    std::vector<std::pair<int, int>> out;
    int last = -2;
    for (int f : played) {
        const int i = intervalAt(bounds, f, wrapsToLast);
        if (i != last && i >= 0) out.push_back({i, f});
        last = i;
    }
    return out;
}

// Bounds that lie in the stretch a skip passes over, F + 1 to G - 1.
inline std::vector<int> passedOver(const std::vector<int>& bounds, Skip s) {
    std::vector<int> out;
    for (int b : bounds) {
        if (b > s.from && b < s.to) out.push_back(b);
    }
    return out;
}

// A segment's description as the build reads it.
inline nlohmann::json description(const std::string& path) {
    std::ifstream in(path);
    return nlohmann::json::parse(in);
}

inline std::vector<Skip> skipsOf(const nlohmann::json& d) {
    std::vector<Skip> out;
    for (const auto& a : d.value("actions", nlohmann::json::array())) {
        if (a.value("do", "") == "skip") out.push_back({a["frame"].get<int>(), a["to"].get<int>()});
    }
    return out;
}

}  // namespace lessontest
