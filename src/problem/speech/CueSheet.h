#pragma once
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace speech {

// Where a phrase lies in its recording: a slot of a named list, from start to end in ms.
// The speech tool writes these rows for every recording; the module is built with them.
struct CuePoint {
    std::string_view list;
    int slot;
    double start;
    double end;
};

// The cue points of one recording, looked up by list and slot.
class CueSheet {
public:
    CueSheet() = default;
    explicit CueSheet(std::span<const CuePoint> points);

    struct Slice {
        double start;
        double end;
    };
    std::optional<Slice> find(std::string_view list, int slot) const;
    void add(std::string_view list, int slot, double start, double end);

private:
    std::map<std::pair<std::string, int>, Slice, std::less<>> slices_;
};

}  // namespace speech
