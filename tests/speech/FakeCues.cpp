/*
 * Builds silent recordings in which the start of a cue encodes its recording, list and slot, so a
 * test can read back which one was picked.
 */
#include "tests/speech/FakeCues.h"

#include <string>
#include <utility>

namespace speech::testing {

namespace {

// The code must equal the recording's index in the returned vector, since it goes into the starts.
// A cue lasts 100 ms.
Recording make(int code, std::vector<std::pair<std::string, int>> lists) {
    Recording r;
    for (int l = 0; l < static_cast<int>(lists.size()); ++l)
        for (int s = 0; s < lists[static_cast<std::size_t>(l)].second; ++s)
            r.cues.add(lists[static_cast<std::size_t>(l)].first, s, fakeStart(code, l, s), fakeStart(code, l, s) + 100);
    return r;
}

}  // namespace

// Slots must stay below 1000 and lists below 100, or two cues could share a start.
double fakeStart(int code, int list, int slot) { return code * 100000.0 + list * 1000.0 + slot; }

std::vector<Recording> fakeDictationRecordings() {
    return {
        make(0, {{"addRe", 11}, {"no", 40}, {"no2", 20}, {"da", 40}}),
        make(1, {{"zag", 38}}),
        make(2, {{"da", 40}, {"si", 10}, {"bai", 10}, {"qian", 10}, {"wan", 20}}),
        make(3, {{"da", 40}, {"si", 10}, {"bai", 10}, {"qian", 10}, {"wan", 40}}),
        make(4, {{"bu", 12}, {"za", 6}, {"su", 32}}),
    };
}

std::vector<Recording> fakeTimesTableRecordings() {
    // The two empty recordings hold places 1 and 2, so that the last one keeps index 3.
    return {make(0, {{"no", 40}, {"da", 82}}), Recording{}, Recording{},
            make(3, {{"speed1", 100}, {"speed2", 100}, {"speed3", 100}})};
}

}  // namespace speech::testing
