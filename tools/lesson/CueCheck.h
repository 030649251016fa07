#pragma once
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "src/SceneZupanData.h"

namespace lessonbuild {

// The largest value the lesson abacus shows: four rods with the units on the second from the
// right, so three whole digits.
inline constexpr long long kLargestValue = 999;

// The faults of one scene's abacus cue list, each naming the cue: every "z" must plan to exactly
// one bead move from the running value and be followed by its "+"; a "+" carries the value
// before its "z" plus the addend; a "-" is followed by "=" or "i" before the next "z"; every
// value fits the abacus; frames ascend within the segment's frameCount; the list ends with "h".
std::vector<std::string> checkCueList(const std::string& where, const SceneZupanData& list, int frameCount);

// A segment's skip F>G: its timeline goes on from G on reaching F, passing over F + 1 to G - 1.
struct Skip {
    int from;
    int to;
};
using SkipsByScene = std::map<unsigned, std::vector<Skip>>;

// How long the lesson abacus's "i" (tilt, then finger sweep) takes from the hand's rest, in
// frames at 30 a second, with a little to spare.
inline constexpr int kSweepFrames = 24;

// What is not wrong but looks wrong to a pupil, each naming the cue: an "h" that follows an
// "i" sooner than the sweep takes, in frames played (the segment's skips passed over), stops
// the sweep and leaves rods tilted.
std::vector<std::string> cueListWarnings(const std::string& where, const SceneZupanData& list,
                                         const std::vector<Skip>& skips = {});

// The warnings of every abacus cue list of the lesson's tables (SceneText).
std::vector<std::string> lessonWarnings(const std::string& lesson, const SkipsByScene& skips = {});

// The faults of the lesson's tables (SceneText) against its segments' frame counts, segment k
// at frames[k - 1]: the abacus cue lists, the boards and problems, and the scene list, whose
// scenes must be the segments with their timelines' lengths; and, against each segment's skips,
// any subtitle line, board interval or abacus command that a skip would pass over whole, so
// that it never shows.
std::vector<std::string> checkLesson(const std::string& lesson, const std::vector<int>& frames,
                                     const SkipsByScene& skips = {});

}  // namespace lessonbuild
