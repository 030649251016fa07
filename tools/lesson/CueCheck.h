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

// The faults of the lesson's tables (SceneText) against its segments' frame counts, segment k
// at frames[k - 1]: the abacus cue lists, the boards and problems, and the scene list, whose
// scenes must be the segments with their timelines' lengths; and, against each segment's skips,
// any subtitle line, board interval or abacus command that a skip would pass over whole, so
// that it never shows.
std::vector<std::string> checkLesson(const std::string& lesson, const std::vector<int>& frames,
                                     const SkipsByScene& skips = {});

}  // namespace lessonbuild
