/*
 * Indexes phrase slices by the exact pair of list name and slot; a pair that was never added gives
 * nullopt, not a default slice.
 */
#include "src/problem/speech/CueSheet.h"

namespace speech {

CueSheet::CueSheet(std::span<const CuePoint> points) {
    for (const auto& p : points) add(p.list, p.slot, p.start, p.end);
}

void CueSheet::add(std::string_view list, int slot, double start, double end) {
    // A repeated list and slot overwrites the earlier slice, so the last row wins.
    slices_[{std::string(list), slot}] = Slice{start, end};
}

std::optional<CueSheet::Slice> CueSheet::find(std::string_view list, int slot) const {
    auto it = slices_.find(std::make_pair(std::string(list), slot));
    if (it == slices_.end()) return std::nullopt;
    return it->second;
}

}  // namespace speech
