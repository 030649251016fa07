#pragma once
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace lessonbuild {

// What a segment is built from: its description (docs/lessons.md gives the format), its number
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
    std::string sourceName;  // named in the generated source's header comment
};

struct SegmentOutputs {
    nlohmann::ordered_json art;  // the module's art.json
    std::string source;          // the module's entry point and controller class
    std::string narration;       // speech tool text; empty when the segment has no subtitle lines
};

// Throws std::runtime_error naming what is wrong in the description.
SegmentOutputs buildSegment(const SegmentInputs& in);

// When a subtitle line is spoken: from its cue frame to 4 frames before the next cue, when its
// subtitle blanks (frame f starts at (f - 1) * 1000 / 30 ms).
struct Slot {
    double startMs;
    double endMs;
};
std::optional<Slot> narrationSlot(int cue, int nextCue);

}  // namespace lessonbuild
