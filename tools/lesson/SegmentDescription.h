#pragma once
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace lessonbuild {

// What a segment's data is built from: its description (docs/lessons.md gives the format), its number
// in the lesson, every segment's frame count, the shared lesson art with its groups, the abacus
// art, and its scene's subtitle cue frames from the lesson's tables.
struct SegmentInputs {
    nlohmann::ordered_json description;
    int number = 0;
    std::vector<int> lessonFrames;
    nlohmann::ordered_json shared;
    nlohmann::ordered_json groups;
    std::optional<nlohmann::ordered_json> abacus;
    std::vector<int> cues;
    std::string form;        // when not empty, the controller form of this build, whatever the description says
    std::string variant;     // the build's variant: picks the values a description gives "byVariant"
    bool traceScenes = false;  // the build writes every segment's scene name, whatever the description says
};

struct SegmentOutputs {
    nlohmann::ordered_json art;  // the module's art.json, its frame actions as timeline labels
    std::string narration;       // speech tool text; empty when the segment has no subtitle lines
};

// Throws std::runtime_error naming what is wrong in the description.
SegmentOutputs buildSegment(const SegmentInputs& in);

// The code every segment of one form in a lesson build shares: the module entry and the
// controller class, which takes its frame actions from the segment's art. An InlineListMain
// build carries segment 1's scene-list literal. Throws std::runtime_error as buildSegment does.
std::string buildEntry(const std::string& form, const nlohmann::ordered_json& segmentOne,
                       const std::vector<int>& lessonFrames, const std::string& variant = "");

// A description's value may be {"byVariant": {"ten-first": A, "complement-first": B}}: the
// build's variant picks A or B (null leaves the key out, or the item out of its list).
nlohmann::ordered_json resolveVariants(const nlohmann::ordered_json& description, const std::string& variant);

// When a subtitle line is spoken: from its cue frame to 4 frames before the next cue, when its
// subtitle blanks (frame f starts at (f - 1) * 1000 / 30 ms). The segment's skips (from, to)
// pass over frames, and the narration with them, so a line is spoken in the longest stretch of
// its interval that plays.
struct Slot {
    double startMs;
    double endMs;
};
std::optional<Slot> narrationSlot(int cue, int nextCue, const std::vector<std::pair<int, int>>& skips = {});

}  // namespace lessonbuild
