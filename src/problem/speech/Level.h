#pragma once
#include <array>
#include <string_view>
#include <vector>

#include "src/problem/speech/CueSheet.h"
#include "src/problem/speech/Spot.h"

namespace speech {

// A list of phrase slots. Reading a slot that is empty or past the end gives the table's
// empty slot, a cue of length 0 that the player passes over: a wrong index is never a crash.
class SpotList {
public:
    SpotList() = default;
    explicit SpotList(std::vector<SpotPtr> slots);

    const SpotPtr& operator[](int slot) const;
    int size() const { return static_cast<int>(slots_.size()); }

private:
    std::vector<SpotPtr> slots_;
};

// The base of every phrase table: the empty slot, the end words `da`, four pause cues and the
// word lists `num`. Derived tables fill the lists from their recording's cue sheet.
class Level {
public:
    Level();
    virtual ~Level() = default;

    // The empty slot: zero length, shared by every table of the module.
    static const SpotPtr& zero();

    SpotList da;
    // Closing pause, number pause, word gap, lead-in pause; made as 1000 ms pauses.
    std::array<SpotPtr, 4> time;
    std::vector<SpotList> num;

    // num[k], or an empty list when there is no such list.
    const SpotList& words(int k) const;

    // A list of `slots` slots of recording `code`, each slot taken from the sheet's `list`;
    // slots the sheet does not hold are empty.
    static SpotList makeList(const CueSheet& sheet, std::string_view list, int slots, int code);
};

}  // namespace speech
