/*
 * Turns a segment's JSON description into the art library the lesson plays, together with a
 * narration script, and writes the C++ source of the module entry. Values given by variant are
 * resolved first, so everything after that sees plain values. Stage entries become layers whose
 * keys follow their spans and moves, frame actions become timeline labels, and subtitle lines
 * become both field text and timed speech. The generated source reads those labels back, so the
 * label names written here and the code that interprets them must change together. Any error in
 * the input throws and ends the build of that segment.
 */
#include "tools/lesson/SegmentDescription.h"

#include <cmath>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>

namespace lessonbuild {
namespace {

using nlohmann::ordered_json;

// The segment's timeline is stored under this name, the library's root points to it, and the
// generated entry registers and creates its class by it.
constexpr const char* kSegmentSymbol = "Segment";
constexpr const char* kNarrationSound = "narration";
// Placement keys an entry may give or override.
const char* const kPlacementKeys[] = {"scale", "scaleX", "scaleY", "rotation", "alpha", "visible", "tint", "tintAmount"};

// The one way out for bad input; nothing is returned half built.
[[noreturn]] void fail(const std::string& why) { throw std::runtime_error(why); }

// Frames, counts and positions in frames: whole numbers no timeline goes beyond (the art's
// limit), so no sum or difference of two can overflow.
constexpr long long kMaxFrames = 1000000;

int wholeOf(const ordered_json& v, const std::string& what) {
    // A JSON number above the signed range must be tested as unsigned: read as a long long, 2^64 -
    // 1 would come out as -1 and pass the test.
    const bool inRange = v.is_number_unsigned() ? v.get<unsigned long long>() <= kMaxFrames
                                                : v.is_number_integer() && v.get<long long>() >= -kMaxFrames &&
                                                      v.get<long long>() <= kMaxFrames;
    if (!inRange) fail(what + " must be a whole number from -" + std::to_string(kMaxFrames) + " to " + std::to_string(kMaxFrames));
    return static_cast<int>(v.get<long long>());
}

int intOf(const ordered_json& o, const char* key, int fallback, const std::string& where) {
    auto it = o.find(key);
    // Only a missing key gets the fallback. A key that is present with a wrong type is an error,
    // so mistakes in a description do not turn into defaults.
    if (it == o.end()) return fallback;
    return wholeOf(*it, where + ": \"" + key + "\"");
}

std::string textOf(const ordered_json& v, const std::string& what) {
    if (!v.is_string()) fail(what + " must be a text");
    return v.get<std::string>();
}

double numberOf(const ordered_json& o, const char* key, double fallback, const std::string& where) {
    auto it = o.find(key);
    if (it == o.end()) return fallback;
    if (!it->is_number()) fail(where + ": \"" + key + "\" must be a number");
    return it->get<double>();
}

// Writes a text as a C++ string literal. Quotes, backslashes and line breaks would end or alter
// the literal and are escaped; other bytes are copied unchanged.
std::string cppString(const std::string& s) {
    std::string out = "\"";
    for (char ch : s) {
        switch (ch) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\r': out += "\\r"; break;
        case '\n': out += "\\n"; break;
        case '\t': out += "\\t"; break;
        default: out += ch;
        }
    }
    return out + "\"";
}

struct Span {
    int from;
    int to;
};

// Reads the frames an entry is on the stage, both ends included. Without "spans" it is the single
// stretch "from" to "to", which defaults to the whole segment; when "spans" is given, "from" and
// "to" are not read.
std::vector<Span> spansOf(const ordered_json& entry, int frames, const std::string& where) {
    std::vector<Span> spans;
    if (auto list = entry.find("spans"); list != entry.end()) {
        if (!list->is_array() || list->empty()) fail(where + ": \"spans\" must be a list of [from, to]");
        for (const auto& s : *list) {
            if (!s.is_array() || s.size() != 2 || !s[0].is_number_integer() || !s[1].is_number_integer()) {
                fail(where + ": a span is [from, to]");
            }
            spans.push_back({wholeOf(s[0], where + ": a span's start"), wholeOf(s[1], where + ": a span's end")});
        }
    } else {
        spans.push_back({intOf(entry, "from", 1, where), intOf(entry, "to", frames, where)});
    }
    int last = 0;
    for (const Span& s : spans) {
        if (s.from < 1 || s.to > frames || s.from > s.to) {
            fail(where + ": frames " + std::to_string(s.from) + "-" + std::to_string(s.to) +
                 " are not within the segment's 1-" + std::to_string(frames));
        }
        // Spans [1, 10] and [11, 20] may follow each other, but [1, 10] and [10, 20] share frame
        // 10 and are refused. keysFor needs this order so that its keys go forward in time.
        if (s.from <= last) fail(where + ": spans must follow each other without overlapping");
        last = s.to;
    }
    return spans;
}

struct Move {
    int frame;
    ordered_json at;  // the position keys in force from frame on
};

// One instance the entry puts on the stage: its placement and whether its position is an
// offset (group members) or absolute (a single symbol).
struct Member {
    ordered_json placement;
    bool offset;
};

// Whole numbers are written as such, so the art reads as it was meant.
ordered_json plain(double v) {
    // Only what a long long holds can be written as one (2^63 is the first double beyond it).
    if (std::fabs(v) < 9223372036854775808.0 && v == std::trunc(v)) return static_cast<long long>(v);
    return v;
}

// Works out where a member stands for one set of position keys. A group member at x 40 with a dx
// of 10 lands on 50, whereas a single symbol takes the given x as it is. Keys that are missing
// leave the member's own values in place.
ordered_json placedAt(const Member& m, const ordered_json& at) {
    ordered_json p = m.placement;
    if (m.offset) {
        p["x"] = plain(p.value("x", 0.0) + at.value("dx", 0.0));
        p["y"] = plain(p.value("y", 0.0) + at.value("dy", 0.0));
    } else {
        if (at.contains("x")) p["x"] = at["x"];
        if (at.contains("y")) p["y"] = at["y"];
    }
    for (const char* key : kPlacementKeys) {
        if (at.contains(key)) p[key] = at[key];
    }
    return p;
}

// Cuts each span at the moves inside it and gives each piece its own key. A span 1-100 with moves
// at 40 and 70 gives keys at 1, 40 and 70 with durations 39, 30 and 31, which leaves no gap and no
// overlap.
std::vector<ordered_json> keysFor(const Member& member, const std::vector<Span>& spans, const ordered_json& base,
                                  const std::vector<Move>& moves) {
    std::vector<ordered_json> keys;
    for (const Span& span : spans) {
        // Cut points: the span's start and every move inside it.
        std::vector<std::pair<int, ordered_json>> cuts;
        ordered_json at = base;
        for (const Move& m : moves) {
            // The last move at or before the start wins, so a move made while the entry was off
            // the stage still counts when it comes back. This relies on the moves being in
            // ascending order.
            if (m.frame <= span.from) at = m.at;
        }
        cuts.emplace_back(span.from, at);
        for (const Move& m : moves) {
            // A move exactly on the span's first frame is already in force there; taking it again
            // would make a key of zero frames.
            if (m.frame > span.from && m.frame <= span.to) cuts.emplace_back(m.frame, m.at);
        }
        for (std::size_t i = 0; i < cuts.size(); ++i) {
            const int from = cuts[i].first;
            const int to = i + 1 < cuts.size() ? cuts[i + 1].first - 1 : span.to;
            ordered_json key = {{"frame", from}, {"duration", to - from + 1}};
            const ordered_json placement = placedAt(member, cuts[i].second);
            for (auto& [k, v] : placement.items()) key[k] = v;
            keys.push_back(std::move(key));
        }
    }
    return keys;
}

std::set<std::string> symbolNames(const ordered_json& art) {
    std::set<std::string> names;
    if (auto s = art.find("symbols"); s != art.end() && s->is_object()) {
        for (auto& [name, _] : s->items()) names.insert(name);
    }
    return names;
}

void checkForm(const std::string& form) {
    if (form != "TableListMain" && form != "InlineListMain" && form != "SubtitleMain") {
        fail("\"form\" is TableListMain, InlineListMain or SubtitleMain");
    }
}

// A frame action becomes a label of the segment's timeline; the build's controller code reads
// them, so every segment of a build runs the same code.
ordered_json actionLabel(const ordered_json& action, int frames, const std::string& where) {
    // A missing frame reads as 0 and fails the range test below, so it needs no message of its
    // own. A missing "to" of a skip is caught in the same way.
    const int frame = intOf(action, "frame", 0, where);
    if (frame < 1 || frame > frames) fail(where + ": frame " + std::to_string(frame) + " is not within the segment");
    const std::string kind = action.value("do", "");
    std::string name;
    if (kind == "skip") {
        const int to = intOf(action, "to", 0, where);
        if (to <= frame || to > frames) fail(where + ": a skip goes to a later frame of the segment");
        // A skip from frame 40 to 90 becomes the label "skip 90" on frame 40. The generated
        // constructor takes the number from the sixth character on, so the prefix must keep this
        // form.
        name = "skip " + std::to_string(to);
    } else if (kind == "endStop" || kind == "biyan" || kind == "zayan" || kind == "eyeHold" || kind == "eyePlay") {
        name = kind;
    } else {
        fail(where + ": \"do\" is one of skip, endStop, biyan, zayan, eyeHold, eyePlay");
    }
    return {{"name", name}, {"frame", frame}};
}

// The speech tool reads "#" as a comment and "|" as a line break of stepped slots.
std::string speakable(std::string line) {
    for (char& ch : line) {
        if (ch == '#' || ch == '|' || ch == '\r' || ch == '\n' || ch == '\t') ch = ' ';
    }
    return line;
}

std::string ms(double v) {
    std::ostringstream out;
    // Adding a half rounds to the nearest millisecond, which holds because slot times are not
    // negative: 2833.33 gives 2833.
    out << static_cast<long long>(v + 0.5);
    return out.str();
}

}  // namespace

// Finds the time a subtitle line can be spoken in: the longest stretch between its cue and the
// next that is really played. Cues 31 and 91 give frames 31 to 86, or 1000 to 2833 ms. With a skip
// 50>80 the stretches 31-50 and 80-86 remain, and the first is used, ending at 1633 ms.
std::optional<Slot> narrationSlot(int cue, int nextCue, const std::vector<std::pair<int, int>>& skips) {
    if (cue < 1 || nextCue > kMaxFrames || nextCue <= cue) return std::nullopt;
    const auto at = [](int frame) { return (frame - 1) * 1000.0 / 30; };
    // Five frames are left free before the next line, but only where the slot is longer than that,
    // so the end stays after the cue.
    const int end = nextCue - cue > 5 ? nextCue - 5 : nextCue;
    // Played stretches [from, to) of the slot: a skip F>G plays up to F and goes on from G.
    std::vector<std::pair<int, int>> played{{cue, end}};
    for (const auto& [from, to] : skips) {
        std::vector<std::pair<int, int>> next;
        for (const auto& [a, b] : played) {
            // A skip that does not touch the stretch leaves it whole. Otherwise what lies before F
            // and from G on is kept: a skip inside splits the stretch, one over an edge shortens
            // it, and one over all of it leaves nothing.
            if (from >= b || to <= a) {
                next.push_back({a, b});
                continue;
            }
            if (a < from) next.push_back({a, from});
            if (to < b) next.push_back({to, b});
        }
        played = std::move(next);
    }
    std::pair<int, int> longest{0, 0};
    for (const auto& stretch : played) {
        // Only a strictly longer stretch replaces the one held, so of two equal ones the earlier
        // is used.
        if (stretch.second - stretch.first > longest.second - longest.first) longest = stretch;
    }
    if (longest.second <= longest.first) return std::nullopt;
    return Slot{at(longest.first), at(longest.second)};
}

namespace {

// nullopt: the value is left out.
std::optional<ordered_json> resolved(const ordered_json& v, const std::string& variant, const std::string& where) {
    if (v.is_object()) {
        // Only an object with "byVariant" as its single key is a choice. {"byVariant": {"a": 10,
        // "b": null}} becomes 10 for variant "a" and disappears for "b"; beside other keys,
        // "byVariant" is kept as an ordinary key.
        if (v.size() == 1 && v.contains("byVariant")) {
            const ordered_json& choices = v["byVariant"];
            if (variant.empty()) fail(where + ": a value given \"byVariant\" needs the build's variant (add_lesson VARIANT)");
            auto it = choices.find(variant);
            if (it == choices.end()) fail(where + ": \"byVariant\" gives nothing for the variant \"" + variant + "\"");
            if (it->is_null()) return std::nullopt;
            // The chosen value is resolved again, because it may hold further choices inside it.
            return resolved(*it, variant, where);
        }
        ordered_json out = ordered_json::object();
        for (auto& [key, item] : v.items()) {
            if (auto r = resolved(item, variant, where + "." + key)) out[key] = std::move(*r);
        }
        return out;
    }
    if (v.is_array()) {
        ordered_json out = ordered_json::array();
        for (std::size_t i = 0; i < v.size(); ++i) {
            // An item left out closes the gap, so the later ones move up. The entry numbers in
            // buildSegment's messages therefore count the resolved list and not the one that was
            // written.
            if (auto r = resolved(v[i], variant, where + "[" + std::to_string(i + 1) + "]")) out.push_back(std::move(*r));
        }
        return out;
    }
    return v;
}

}  // namespace

ordered_json resolveVariants(const ordered_json& description, const std::string& variant) {
    // A description that resolves to nothing becomes an empty object, which buildSegment refuses
    // because it gives no frames.
    return resolved(description, variant, "the description").value_or(ordered_json::object());
}

// Builds one segment's art and narration. The order matters: the stage is read first, as it shows
// whether the abacus art is needed; symbols are checked once that art is merged in; subtitles then
// fill a layer that must already exist.
SegmentOutputs buildSegment(const SegmentInputs& in) {
    const ordered_json d = resolveVariants(in.description, in.variant);
    if (!d.is_object()) fail("the description is a JSON object");
    const std::string number = std::to_string(in.number);

    // A form given by the build takes precedence over the one in the description.
    const std::string form = !in.form.empty() ? in.form : d.value("form", "");
    checkForm(form);
    const int frames = intOf(d, "frames", 0, "the segment");
    if (frames < 1) fail("\"frames\" must be at least 1");
    const std::string scene = d.contains("scene") ? textOf(d["scene"], "\"scene\"") : number;
    if (scene != number) fail("segment " + number + " must play scene \"" + number + "\", not \"" + scene + "\"");
    // The number's range is tested before it is used as an index. The segment's length must then
    // agree with the lesson's list, since the cue frames are counted on that timeline.
    if (in.number < 1 || in.number > static_cast<int>(in.lessonFrames.size()) ||
        in.lessonFrames[in.number - 1] != frames) {
        fail("the lesson's frame counts do not list this segment's " + std::to_string(frames));
    }

    // The library: the shared art, the abacus art when the segment shows the abacus, the segment.
    ordered_json art = {{"stage", in.shared.value("stage", ordered_json{{"width", 1024}, {"height", 768}, {"frameRate", 30}})},
                        {"root", kSegmentSymbol},
                        {"symbols", in.shared.value("symbols", ordered_json::object())}};
    const std::set<std::string> abacusSymbols = in.abacus ? symbolNames(*in.abacus) : std::set<std::string>{};
    // Becomes true when a placed symbol comes from the abacus art or an instance is named "zusan".
    // Otherwise the abacus symbols stay out of the library.
    bool usesAbacus = false;

    // The layers, back to front.
    ordered_json layers = ordered_json::array();
    struct Placed {
        std::string name;
        std::vector<Span> spans;
        std::string where;
    };
    std::vector<Placed> named;
    // Collected now and looked up later, because a symbol may come from the abacus art, which is
    // merged only after the whole stage has been read.
    std::set<std::string> symbolsUsed;
    const ordered_json stage = d.value("stage", ordered_json::array());
    if (!stage.is_array()) fail("\"stage\" is a list of groups and instances");
    for (std::size_t i = 0; i < stage.size(); ++i) {
        const ordered_json& entry = stage[i];
        std::string where = "stage entry " + std::to_string(i + 1);
        if (!entry.is_object()) fail(where + " is an object");
        std::vector<Member> members;
        ordered_json base = ordered_json::object();
        if (entry.contains("group")) {
            const std::string group = entry["group"].get<std::string>();
            where += " (group \"" + group + "\")";
            auto g = in.groups.find(group);
            if (g == in.groups.end()) fail(where + ": no such group in the shared art");
            // Group members keep their own placement from the shared art and are moved together by
            // the entry's dx and dy.
            for (const auto& item : *g) members.push_back({item, true});
            base["dx"] = plain(numberOf(entry, "dx", 0, where));
            base["dy"] = plain(numberOf(entry, "dy", 0, where));
        } else {
            ordered_json placement = ordered_json::object();
            for (const char* key : {"symbol", "text", "shape", "name"}) {
                if (entry.contains(key)) placement[key] = entry[key];
            }
            if (!placement.contains("symbol") && !placement.contains("text") && !placement.contains("shape")) {
                fail(where + ": an entry names a \"group\", a \"symbol\", a \"text\" or a \"shape\"");
            }
            placement["x"] = plain(numberOf(entry, "x", 0, where));
            placement["y"] = plain(numberOf(entry, "y", 0, where));
            members.push_back({placement, false});
        }
        // These go into the base and not into the placement, so each move inherits them and can
        // override them.
        for (const char* key : kPlacementKeys) {
            if (entry.contains(key)) base[key] = entry[key];
        }
        std::vector<Move> moves;
        if (auto list = entry.find("moves"); list != entry.end()) {
            int last = 0;
            for (const auto& m : *list) {
                const int frame = intOf(m, "frame", 0, where + ", move");
                if (frame <= last || frame > frames) fail(where + ": moves go forward in time within the segment");
                last = frame;
                // Each move starts from the entry's base and not from the move before it. If a
                // move at 20 sets only y and one at 40 sets only x, y returns to its first value
                // at 40, so a move must repeat what is to last.
                ordered_json at = base;
                for (auto& [k, v] : m.items()) {
                    if (k != "frame") at[k] = v;
                }
                moves.push_back({frame, at});
            }
        }
        const std::vector<Span> spans = spansOf(entry, frames, where);
        for (const Member& member : members) {
            const ordered_json& p = member.placement;
            const std::string name = p.value("name", "");
            if (p.contains("symbol")) {
                const std::string symbol = p["symbol"].get<std::string>();
                symbolsUsed.insert(symbol);
                if (abacusSymbols.count(symbol)) usesAbacus = true;
            }
            // Unnamed art may overlap freely; only named instances are tested for clashes below.
            if (!name.empty()) named.push_back({name, spans, where});
            // Each member gets a layer of its own, in entry order, so a later entry stands in
            // front of an earlier one.
            ordered_json layer = {{"name", !name.empty() ? name : p.value("symbol", "art")}};
            layer["keys"] = keysFor(member, spans, base, moves);
            layers.push_back(std::move(layer));
        }
    }

    // One instance per name at a time: the controller finds its parts by name.
    std::map<std::string, const Placed*> byName;
    for (const Placed& a : named) {
        for (const Placed& b : named) {
            // Comparing addresses inside one vector takes each pair once and never an entry with
            // itself.
            if (&a >= &b || a.name != b.name) continue;
            for (const Span& x : a.spans) {
                for (const Span& y : b.spans) {
                    // Both ends count, so 1-10 and 10-20 clash on frame 10 while 1-10 and 11-20 do
                    // not.
                    if (x.from <= y.to && y.from <= x.to) {
                        fail(b.where + ": \"" + a.name + "\" already stands on those frames (" + a.where + ")");
                    }
                }
            }
        }
        // With a name used in several spans the last one remains here; afterwards the map is only
        // asked whether a name exists. Its pointers stay valid because the vector no longer grows.
        byName[a.name] = &a;
    }
    if (byName.count("zusan")) {
        if (form == "SubtitleMain") fail("a SubtitleMain segment has no abacus; leave out \"zusan\"");
        if (!in.abacus) fail("the segment shows the abacus, but no abacus art was given");
        usesAbacus = true;
    }
    if (usesAbacus) {
        // The abacus art is present at this point: the flag was set either by one of its own
        // symbols or after the test just above. A name defined in both arts stops the build, as
        // one symbol would otherwise replace the other unnoticed.
        for (auto& [name, symbol] : in.abacus->at("symbols").items()) {
            if (art["symbols"].contains(name)) fail("the shared art and the abacus art both define \"" + name + "\"");
            art["symbols"][name] = symbol;
        }
    }
    for (const std::string& symbol : symbolsUsed) {
        if (!art["symbols"].contains(symbol)) fail("no symbol \"" + symbol + "\" in the shared or the abacus art");
    }

    // Subtitles: the lines go into the hidden field Text; the narration speaks them at their cues.
    std::vector<std::string> lines;
    if (auto list = d.find("subtitles"); list != d.end()) lines = list->get<std::vector<std::string>>();
    std::string narration;
    if (!lines.empty()) {
        if (!byName.count("Text") || !byName.count("txt")) fail("subtitle lines need the \"subtitles\" group on the stage");
        // Line k runs from cue k to cue k + 1, so n cues give room for n - 1 lines; fewer lines
        // are accepted. Asking for two cues first also keeps the unsigned size() - 1 below from
        // wrapping round.
        if (in.cues.size() < 2) fail("scene " + number + " has subtitle lines but no subtitle cues in the lesson's tables");
        if (lines.size() > in.cues.size() - 1) {
            fail("subtitle line " + std::to_string(in.cues.size()) + " has no cue interval in the lesson's tables (" +
                 std::to_string(in.cues.size()) + " cue frames give " + std::to_string(in.cues.size() - 1) + " lines)");
        }
        std::string joined;
        for (std::size_t k = 0; k < lines.size(); ++k) joined += (k ? "\r" : "") + lines[k];
        for (auto& layer : layers) {
            if (layer["name"] != "Text") continue;
            // Each key is a placement of its own, so the full text has to be put into all of them
            // or the field would lose it after a move or a break.
            for (auto& key : layer["keys"]) {
                if (!key.contains("text")) fail("the subtitle source \"Text\" must be a text field placed in place");
                key["text"]["text"] = joined;
            }
        }
        std::vector<std::pair<int, int>> skips;
        if (auto list = d.find("actions"); list != d.end() && list->is_array()) {
            for (const auto& action : *list) {
                // The actions are only validated further down. A skip without frames reads as 0>0
                // here, which touches no slot, and actionLabel then refuses it.
                if (action.value("do", "") == "skip") skips.push_back({action.value("frame", 0), action.value("to", 0)});
            }
        }
        std::ostringstream speech;
        speech << "# Narration of segment " << number << ": every subtitle line from its cue frame.\n";
        for (std::size_t k = 0; k < lines.size(); ++k) {
            const std::string words = speakable(lines[k]);
            // Blank lines are not spoken but still use up their number, so the number in the
            // script remains the index of the subtitle line.
            if (words.find_first_not_of(' ') == std::string::npos) continue;
            const auto slot = narrationSlot(in.cues[k], in.cues[k + 1], skips);
            // A line whose whole interval is skipped is never on screen, so it is not spoken
            // either.
            if (!slot) continue;
            speech << "N " << k << " @" << ms(slot->startMs) << "-" << ms(slot->endMs) << " " << words << "\n";
        }
        narration = speech.str();
    }

    ordered_json segment = {{"class", kSegmentSymbol}, {"scene", scene}, {"frames", frames}};
    ordered_json labels = ordered_json::array();
    if (auto list = d.find("actions"); list != d.end()) {
        for (std::size_t i = 0; i < list->size(); ++i) {
            labels.push_back(actionLabel((*list)[i], frames, "action " + std::to_string(i + 1)));
        }
    }
    // Tracing is passed on as a label too, so that one generated class serves segments with and
    // without it.
    if (in.traceScenes || d.value("traceScene", false)) labels.push_back({{"name", "traceScene"}, {"frame", 1}});
    if (!labels.empty()) segment["labels"] = std::move(labels);
    // The sound starts on frame 1, which is time 0 of the narration slots; starting it elsewhere
    // would shift every line. With subtitle lines the script has at least its heading, so the
    // layer is there even if all of them are blank.
    if (!narration.empty()) layers.push_back({{"sound", kNarrationSound}, {"frame", 1}});
    segment["layers"] = std::move(layers);
    art["symbols"][kSegmentSymbol] = std::move(segment);
    return {std::move(art), std::move(narration)};
}

// Returns the source of the entry module for one form. Only InlineListMain needs data from segment
// 1's description; for the other forms the scene list and the frame counts are not looked at.
std::string buildEntry(const std::string& form, const ordered_json& segmentOneDescription,
                       const std::vector<int>& lessonFrames, const std::string& variant) {
    const ordered_json segmentOne = resolveVariants(segmentOneDescription, variant);
    checkForm(form);
    std::string base = "lesson::" + form;
    std::string init;
    if (form == "InlineListMain") {
        // Every segment carries segment 1's list; only the controller of scene "1" uses it.
        std::string list = "std::vector<SceneEntry>{";
        const ordered_json entries = segmentOne.value("sceneList", ordered_json::array());
        // The list must match the lesson entry for entry: the same count, names "1", "2" and so on
        // in order, and the same frame counts as the segments.
        if (entries.size() != lessonFrames.size()) fail("\"sceneList\" must list every segment of the lesson");
        for (std::size_t k = 0; k < entries.size(); ++k) {
            const ordered_json& e = entries[k];
            if (!e.is_array() || e.size() != 3) fail("a \"sceneList\" entry is [name, frames, help]");
            const std::string name = textOf(e[0], "a \"sceneList\" name");
            const int n = wholeOf(e[1], "a \"sceneList\" frame count");
            if (name != std::to_string(k + 1)) fail("\"sceneList\" entry " + std::to_string(k + 1) + " must be named \"" + std::to_string(k + 1) + "\"");
            if (n != lessonFrames[k]) {
                fail("\"sceneList\" gives scene " + name + " " + std::to_string(n) + " frames, its segment has " +
                     std::to_string(lessonFrames[k]));
            }
            // An entry comes out as {"1", 300, "help"}, and the whole list is passed to the base
            // class constructor as one argument.
            list += (k ? ", " : "") + std::string("{") + cppString(name) + ", " + std::to_string(n) + ", " +
                    cppString(textOf(e[2], "a \"sceneList\" help text")) + "}";
        }
        init = " : " + base + "(" + list + "})";
    }
    std::ostringstream src;
    // Only the form, the base class with its constructor argument, and the abacus include and
    // registration vary; the rest is fixed text. In the generated entry the classes are registered
    // and the art library is set before the segment is created, because building it needs both.
    src << "// Made by lessongen for the " << form << " segments of a lesson build; change their descriptions,\n"
        << "// not this file.\n"
        << "#include <string>\n\n"
        << "#include \"platform/app/Console.h\"\n"
        << "#include \"platform/art/Library.h\"\n"
        << "#include \"platform/display/Event.h\"\n"
        << "#include \"platform/module/ModuleEntry.h\"\n"
        << "#include \"src/Main.h\"\n"
        << "#include \"src/aniClip/Clips.h\"\n"
        << (form != "SubtitleMain" ? "#include \"src/zupan/ZupanRobot.h\"\n" : "") << "\n"
        << "namespace {\n\n"
        << "// One segment of the build: its frame actions are the labels of its own timeline.\n"
        << "class Segment : public " << base << " {\n"
        << "public:\n"
        << "    Segment()" << init << " {\n"
        << "        for (const tq::FrameLabel& label : currentLabels()) {\n"
        << "            const std::string& what = label.name;\n"
        << "            const int frame = label.frame;\n"
        << "            if (what.rfind(\"skip \", 0) == 0) skipAt(frame, std::stoi(what.substr(5)));\n"
        << "            else if (what == \"endStop\") endStopAt(frame);\n"
        << "            else if (what == \"biyan\") biyanAt(frame);\n"
        << "            else if (what == \"zayan\") zayanAt(frame);\n"
        << "            else if (what == \"eyeHold\") eyeHoldAt(frame);\n"
        << "            else if (what == \"eyePlay\") eyePlayAt(frame);\n"
        << "            else if (what == \"traceScene\") traceScene_ = true;\n"
        << "        }\n"
        << "        if (!traceScene_) return;\n"
        << "        // Such a segment writes its scene name to the console in every start step and the\n"
        << "        // name followed by 0 in every removal step: on entering and leaving the stage, and\n"
        << "        // around every isPlayin, whose removal step comes before its start step.\n"
        << "        addEventListener(tq::Event::ADDED_TO_STAGE, [this](tq::Event& e) {\n"
        << "            if (e.target() == this) tq::trace(currentSceneName());\n"
        << "        });\n"
        << "        addEventListener(tq::Event::REMOVED_FROM_STAGE, [this](tq::Event& e) {\n"
        << "            if (e.target() == this) tq::trace(currentSceneName() + \" 0\");\n"
        << "        });\n"
        << "    }\n\n"
        << "    void setIsPlayin(bool on) override {\n"
        << "        if (traceScene_) tq::trace(currentSceneName() + \" 0\");\n"
        << "        " << base << "::setIsPlayin(on);\n"
        << "        if (traceScene_ && on) tq::trace(currentSceneName());\n"
        << "    }\n\n"
        << "private:\n"
        << "    bool traceScene_ = false;\n"
        << "};\n\n"
        << "}  // namespace\n\n"
        << "TQ_MODULE_ENTRY(context) {\n"
        << "    auto library = context->library();\n"
        << "    if (!library) return nullptr;\n"
        << "    lesson::registerSegmentClasses(*library);\n"
        << (form != "SubtitleMain" ? "    // A hand placed as art (\"hands\") shows its rest pose, as the abacus's own does.\n"
                                     "    zupan::lesson::ZupanRobot::registerClasses(*library);\n"
                                   : "")
        << "    library->registerClass<Segment>(" << cppString(kSegmentSymbol) << ");\n"
        << "    // The abacus is made while the root is built.\n"
        << "    lesson::Main::artLibrary = library;\n"
        << "    return library->create(" << cppString(kSegmentSymbol) << ");\n"
        << "}\n";
    return src.str();
}

}  // namespace lessonbuild
