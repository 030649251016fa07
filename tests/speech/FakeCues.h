#pragma once
#include <vector>

#include "src/problem/speech/SlicePlayer.h"

namespace speech::testing {

// Recordings without sound whose every slot has a cue point of its own, so a test can tell
// which slot a builder took from the cue's start: code * 100000 + list * 1000 + slot.
std::vector<Recording> fakeDictationRecordings();

// The same for the times-table voice: GuideVoice (no, da), none, none (Voice2 needs no table),
// Voice3 (speed1, speed2, speed3).
std::vector<Recording> fakeTimesTableRecordings();

// The start a fake cue of that recording, list (by its index in the recording's list order)
// and slot has.
double fakeStart(int code, int list, int slot);

}  // namespace speech::testing
