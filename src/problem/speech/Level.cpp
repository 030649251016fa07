/*
 * Builds and reads phrase tables so that a lookup always yields something usable: a bad list index
 * gives a shared empty list, a bad or unfilled slot the shared zero-length cue.
 */
#include "src/problem/speech/Level.h"

#include <utility>

namespace speech {

SpotList::SpotList(std::vector<SpotPtr> slots) : slots_(std::move(slots)) {}

const SpotPtr& SpotList::operator[](int slot) const {
    if (slot < 0 || slot >= size() || !slots_[static_cast<std::size_t>(slot)]) return Level::zero();
    return slots_[static_cast<std::size_t>(slot)];
}

Level::Level() {
    // Four separate objects, so setting one pause's length leaves the others alone.
    for (auto& t : time) t = std::make_shared<Spot>(CueCodes::timeCode);
}

const SpotPtr& Level::zero() {
    // One object backs every empty slot; giving it a length would add a wait to them all.
    static const SpotPtr empty = std::make_shared<Spot>(CueCodes::timeCode, 0, 0);
    return empty;
}

const SpotList& Level::words(int k) const {
    static const SpotList none;
    if (k < 0 || k >= static_cast<int>(num.size())) return none;
    return num[static_cast<std::size_t>(k)];
}

SpotList Level::makeList(const CueSheet& sheet, std::string_view list, int slots, int code) {
    // Slots start null, and those the sheet lacks stay null and read as zero().
    std::vector<SpotPtr> out(static_cast<std::size_t>(slots));
    for (int i = 0; i < slots; ++i) {
        if (auto slice = sheet.find(list, i)) out[static_cast<std::size_t>(i)] = std::make_shared<Spot>(code, slice->start, slice->end);
    }
    return SpotList(std::move(out));
}

}  // namespace speech
