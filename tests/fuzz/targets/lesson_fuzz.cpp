// The lesson build tools on a JSON input:
//   {"segment": description, "number": K, "frames": [N1, ...], "cues": [F, ...]}   lessongen's work
//   {"zupan": [[[frame, "letter", value?], ...], ...], "text": [[F, ...], ...],
//    "scenes": [["1", N, "help"], ...], "frames": [N1, ...]}                    the content check
// A refusal (an exception) is a fine outcome; a crash, a leak or undefined behaviour is not.
#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/app/Console.h"
#include "src/SceneText.h"
#include "tools/lesson/CueCheck.h"
#include "tools/lesson/SegmentDescription.h"

// The content check links the lesson's tables; the fuzzer fills them from its input.
std::vector<std::vector<int>> SceneText::text;
// The static members need a definition in this program to link. number and wenti stay empty here;
// text, zupan and sceneList are refilled by tables().
std::vector<std::shared_ptr<SceneTextData>> SceneText::number;
std::vector<std::shared_ptr<SceneTextData>> SceneText::wenti;
std::vector<std::shared_ptr<SceneZupanData>> SceneText::zupan;
// Optional, so that an input without scenes (no value) differs from one with an empty scenes array
// (an empty list).
std::optional<std::vector<SceneEntry>> SceneText::sceneList;

namespace {

using nlohmann::ordered_json;

// Parsing runs with exceptions off: a file that is missing or malformed gives a discarded value
// instead of a throw.
ordered_json readArt(const char* path) {
    std::ifstream in(std::string(TQ_ROOT) + "/" + path);
    return ordered_json::parse(in, nullptr, false);
}

// Conversions that are themselves safe for any input (nlohmann's get<int> of a huge float is
// not), so that what the fuzzer finds lies in the tools.
int asInt(const ordered_json& v) {
    // Unsigned comes first because is_number_integer() is also true for unsigned values, and one
    // above LLONG_MAX would turn negative when read as long long. So 3000000000 gives INT_MAX,
    // -3000000000 gives INT_MIN, and 2.5 or "7" gives 0.
    if (v.is_number_unsigned()) {
        return v.get<unsigned long long>() <= INT_MAX ? static_cast<int>(v.get<unsigned long long>()) : INT_MAX;
    }
    if (v.is_number_integer()) return static_cast<int>(std::clamp<long long>(v.get<long long>(), INT_MIN, INT_MAX));
    return 0;
}

// A value that is not an array gives an empty list. Elements that are not integers stay as 0, so
// the length and the positions are kept.
std::vector<int> asInts(const ordered_json& v) {
    std::vector<int> out;
    if (v.is_array()) {
        for (const auto& n : v) out.push_back(asInt(n));
    }
    return out;
}

std::string asText(const ordered_json& v) { return v.is_string() ? v.get<std::string>() : std::string(); }

// The caller must have checked that "segment" exists: operator[] on a const object does not add a
// missing key, and reading one is undefined. The art files are static, so they are read once and
// reused by later inputs.
void segment(const ordered_json& in) {
    static const ordered_json shared = readArt("lessons/art/segment.json");
    static const ordered_json groups = readArt("lessons/art/groups.json");
    static const ordered_json abacus = readArt("src/zupan/art/zupan.json");
    lessonbuild::SegmentInputs inputs;
    inputs.description = in["segment"];
    // An absent number means 1, while one that is present but not an integer becomes 0 through
    // asInt.
    inputs.number = in.contains("number") ? asInt(in["number"]) : 1;
    inputs.lessonFrames = in.contains("frames") ? asInts(in["frames"]) : std::vector<int>{};
    inputs.cues = in.contains("cues") ? asInts(in["cues"]) : std::vector<int>{};
    inputs.shared = shared;
    inputs.groups = groups;
    inputs.abacus = abacus;
    try {
        lessonbuild::buildSegment(inputs);
    } catch (const std::exception&) {
    }
    // Each form has its own try, so a refusal of one still lets the next be built.
    for (const char* form : {"TableListMain", "InlineListMain", "SubtitleMain"}) {
        try {
            lessonbuild::buildEntry(form, inputs.description, inputs.lessonFrames);
        } catch (const std::exception&) {
        }
    }
    // Written as k + 1 < size because size() - 1 would wrap around for an empty list. Cues 10, 40,
    // 90 give the pairs (10, 40) and (40, 90); fewer than two cues give no call.
    for (std::size_t k = 0; k + 1 < inputs.cues.size(); ++k) lessonbuild::narrationSlot(inputs.cues[k], inputs.cues[k + 1]);
}

void tables(const ordered_json& in) {
    // Slot 0 is a placeholder, so the first list of the input lands at index 1.
    SceneText::zupan = {nullptr};
    for (const auto& list : in["zupan"]) {
        std::vector<int> frames;
        std::vector<ZupanCue> cues;
        for (const auto& cue : list) {
            // Skipping here, before either push, keeps frames and cues the same length. It also
            // drops the element that nlohmann yields when a list is really a plain number or
            // string.
            if (!cue.is_array() || cue.size() < 2) continue;
            frames.push_back(asInt(cue[0]));
            ZupanCue c{asText(cue[1]), std::nullopt};
            // The cap comes before the cast: 9223372036854775808 becomes LLONG_MAX instead of a
            // negative number. A third element that is not an integer leaves the value unset.
            if (cue.size() > 2 && cue[2].is_number_unsigned()) {
                c.value = static_cast<long long>(std::min<unsigned long long>(cue[2].get<unsigned long long>(), LLONG_MAX));
            } else if (cue.size() > 2 && cue[2].is_number_integer()) {
                c.value = cue[2].get<long long>();
            }
            cues.push_back(c);
        }
        // A list without usable cues keeps its place as null, so later lists do not move down. For
        // [[], [[5, "a"]]] the table becomes null, null, data.
        SceneText::zupan.push_back(cues.empty() ? nullptr : std::make_shared<SceneZupanData>(frames, cues));
    }
    SceneText::text = {{}};
    if (auto text = in.find("text"); text != in.end() && text->is_array()) {
        for (const auto& list : *text) SceneText::text.push_back(asInts(list));
    }
    // The tables are static and outlive one input; without the reset, scenes of an earlier input
    // would still be set when this one has none.
    SceneText::sceneList.reset();
    if (auto scenes = in.find("scenes"); scenes != in.end() && scenes->is_array()) {
        std::vector<SceneEntry> entries;
        for (const auto& e : *scenes) {
            // Entries of another length are dropped, but wrong types inside a triple are kept as
            // "" or 0.
            if (e.is_array() && e.size() == 3) entries.push_back({asText(e[0]), asInt(e[1]), asText(e[2])});
        }
        SceneText::sceneList = entries;
    }
    lessonbuild::checkLesson("fuzz", in.contains("frames") ? asInts(in["frames"]) : std::vector<int>{});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        tq::setTraceSink([](std::string_view) {});
        return true;
    }();
    (void)quiet;
    // With exceptions off, malformed text gives a discarded value, which is not an object and ends
    // the run on the next line.
    const auto in = ordered_json::parse(data, data + size, nullptr, false);
    if (!in.is_object()) return 0;
    // The two checks are independent, so an input with both keys goes through both.
    if (in.contains("segment")) segment(in);
    if (in.contains("zupan")) tables(in);
    return 0;
}
