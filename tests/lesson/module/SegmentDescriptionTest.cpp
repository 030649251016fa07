// How a segment description becomes the segment's art, entry point and narration text.
#include "tools/lesson/SegmentDescription.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using nlohmann::ordered_json;
using lessonbuild::buildEntry;
using lessonbuild::buildSegment;
using lessonbuild::SegmentInputs;

// A small shared art: one symbol, a two-member group and the subtitle pair.
SegmentInputs inputs(const char* description, std::vector<int> cues = {}) {
    SegmentInputs in;
    in.description = ordered_json::parse(description);
    // The segment number counts from 1 into lessonFrames, so a description passed here must say 40
    // frames, and a scene it names must be "2". The tests of refused descriptions rely on both.
    in.number = 2;
    in.lessonFrames = {100, 40};
    in.shared = ordered_json::parse(R"({"stage": {"width": 1024, "height": 768, "frameRate": 30},
        "symbols": {"dot": {"type": "shape", "shapes": [{"circle": [0, 0, 4], "fill": "#000000"}]}}})");
    // The second member of "pair" has neither name nor y, which covers the optional keys.
    // "subtitles" holds two text fields, of which "Text" is the hidden one that receives the
    // lines.
    in.groups = ordered_json::parse(R"({
        "pair": [{"symbol": "dot", "name": "p", "x": 10, "y": 5}, {"symbol": "dot", "x": 20}],
        "subtitles": [{"name": "Text", "visible": false, "text": {"text": ""}}, {"name": "txt", "text": {"text": ""}}],
        "abacus": [{"symbol": "ZupanRobot", "name": "zusan"}]})");
    // Kept apart from the shared art, so a test can see whether ZupanRobot was merged into a
    // segment that does not use the abacus.
    in.abacus = ordered_json::parse(R"({"symbols": {"ZupanRobot": {"type": "clip"}}})");
    in.cues = std::move(cues);
    return in;
}

// Returns a reference into the given art, so the art must outlive it. Layers without a name, such
// as the narration's sound layer, read as "" here and are passed over.
const ordered_json& layerNamed(const ordered_json& art, const std::string& name) {
    for (const auto& layer : art["symbols"]["Segment"]["layers"]) {
        if (layer.value("name", "") == name) return layer;
    }
    // Static, because the function returns a reference that must stay valid after the call.
    static const ordered_json none;
    return none;
}

TEST(SegmentDescription, SpansAndMovesBecomeFewKeyframes) {
    // Both ends of a span count, and a move replaces the entry's dx instead of adding to it.
    // Member p at x 10 stands at 110 on frames 1 to 4, then at 10 + 200 = 210 from frame 5. The
    // first span ends at 10, which leaves 6 frames, and the second keeps the moved offset for its
    // 11 frames, 20 to 30.
    const auto out = buildSegment(inputs(R"({"form": "TableListMain", "frames": 40, "stage": [
        {"group": "pair", "dx": 100, "spans": [[1, 10], [20, 30]], "moves": [{"frame": 5, "dx": 200}]}]})"));
    const ordered_json& segment = out.art["symbols"]["Segment"];
    EXPECT_EQ(out.art["root"], "Segment");
    EXPECT_EQ(segment["class"], "Segment");
    EXPECT_EQ(segment["scene"], "2");
    EXPECT_EQ(segment["frames"], 40);
    const ordered_json expected = ordered_json::parse(R"([
        {"frame": 1, "duration": 4, "symbol": "dot", "name": "p", "x": 110, "y": 5},
        {"frame": 5, "duration": 6, "symbol": "dot", "name": "p", "x": 210, "y": 5},
        {"frame": 20, "duration": 11, "symbol": "dot", "name": "p", "x": 210, "y": 5}])");
    EXPECT_EQ(layerNamed(out.art, "p")["keys"], expected);
    EXPECT_EQ(segment["layers"].size(), 2u) << "one layer per group member";
    EXPECT_FALSE(out.art["symbols"].contains("ZupanRobot")) << "no abacus art in a segment without the abacus";
}

TEST(SegmentDescription, PositionsBeyondAWholeNumberStayNumbers) {
    // A fuzzer's find: an offset too big for a long long was converted to one to see if it was whole.
    const auto out = buildSegment(inputs(R"({"form": "TableListMain", "frames": 40, "stage": [
        {"group": "pair", "dx": 2.5, "dy": 8184467440737095516150}]})"));
    // The fraction must survive: 10 + 2.5 = 12.5. The huge dy is held as a double, and at that
    // size neighbouring doubles are 2^20 apart, so adding the member's y of 5 changes nothing and
    // the comparison has to be a floating-point one.
    const ordered_json& key = layerNamed(out.art, "p")["keys"][0];
    EXPECT_EQ(key["x"], 12.5);
    EXPECT_DOUBLE_EQ(key["y"].get<double>(), 8184467440737095516155.0);
}

TEST(SegmentDescription, FrameActionsAreLabelsOfTheSegmentsTimeline) {
    // Labels follow the order of the actions, not of the frames: the traceScene label is appended
    // last although it sits on frame 1. A skip carries its destination inside the label's name, as
    // in "skip 18".
    const auto out = buildSegment(inputs(R"({"form": "TableListMain", "frames": 40, "traceScene": true, "actions": [
        {"frame": 2, "do": "skip", "to": 18}, {"frame": 12, "do": "eyeHold"}, {"frame": 39, "do": "endStop"}]})"));
    EXPECT_EQ(out.art["symbols"]["Segment"]["labels"], ordered_json::parse(R"([
        {"name": "skip 18", "frame": 2}, {"name": "eyeHold", "frame": 12}, {"name": "endStop", "frame": 39},
        {"name": "traceScene", "frame": 1}])"));
    EXPECT_EQ(out.narration, "");
}

TEST(SegmentDescription, TheSharedCodeCarriesItsFormAndReadsTheActionsFromTheArt) {
    const ordered_json one = ordered_json::parse(R"({"form": "TableListMain", "frames": 100})");
    const std::string source = buildEntry("TableListMain", one, {100, 40});
    EXPECT_NE(source.find("class Segment : public lesson::TableListMain {"), std::string::npos) << source;
    // These fragments are the reading side of the labels: substr(5) drops the five characters of
    // "skip ", so "skip 18" leaves "18" for stoi. A change to the label format has to be made on
    // both sides.
    for (const char* reads : {"skipAt(frame, std::stoi(what.substr(5)));", "eyeHoldAt(frame);", "endStopAt(frame);",
                              "traceScene_ = true;", "lesson::Main::artLibrary = library;"}) {
        EXPECT_NE(source.find(reads), std::string::npos) << reads;
    }
    EXPECT_NE(source.find("ZupanRobot::registerClasses"), std::string::npos) << "a full form carries the abacus";
    // The form argument decides what is generated, even though this description still names
    // TableListMain.
    EXPECT_EQ(buildEntry("SubtitleMain", one, {100, 40}).find("ZupanRobot"), std::string::npos);
}

TEST(SegmentDescription, AnInlineListBuildCarriesSegmentOnesSceneListLiteral) {
    const ordered_json one = ordered_json::parse(R"({"form": "InlineListMain", "frames": 100,
        "sceneList": [["1", 100, "인사말 \"안녕\""], ["2", 40, "덧셈"]]})");
    // The title's quotes are unescaped when the JSON is parsed and must be escaped again in the
    // generated C++ literal, or the string would end early.
    EXPECT_NE(buildEntry("InlineListMain", one, {100, 40})
                  .find(R"(lesson::InlineListMain(std::vector<SceneEntry>{{"1", 100, "인사말 \"안녕\""}, {"2", 40, "덧셈"}}))"),
              std::string::npos);
    EXPECT_EQ(buildEntry("TableListMain", one, {100, 40}).find("SceneEntry"), std::string::npos)
        << "a table-list build takes the list from its tables and leaves the literal out";
    // Scene 2 is listed with 40 frames, so a timeline of 41 contradicts the list.
    EXPECT_THROW(buildEntry("InlineListMain", one, {100, 41}), std::runtime_error) << "the list must match the timelines";
    // One wrong value each: a frame count no int can hold, a scene name given as a number, and a
    // title given as a number. The JSON library's own type errors do not derive from
    // std::runtime_error, so these must be caught by the builder's checks to pass.
    for (const char* list : {R"([["1", 100, "a"], ["2", 1e300, "b"]])", R"([["1", 100, "a"], [2, 40, "b"]])",
                             R"([["1", 100, "a"], ["2", 40, 7]])"}) {
        ordered_json bad = one;
        bad["sceneList"] = ordered_json::parse(list);
        EXPECT_THROW(buildEntry("InlineListMain", bad, {100, 40}), std::runtime_error) << list;
    }
}

TEST(SegmentDescription, SubtitleLinesFillTheSourceFieldAndAreSpokenAtTheirCues) {
    // Four cues bound three intervals, one for each line, with the last cue only closing the
    // third.
    const auto out = buildSegment(inputs(R"({"form": "SubtitleMain", "frames": 40, "stage": [{"group": "subtitles"}],
        "subtitles": ["첫째 # 줄", "", "셋째 줄"]})", {5, 20, 22, 36}));
    // The empty line keeps its place as two carriage returns in a row, so later lines still match
    // their cues. The "#" stays in the displayed text and is replaced by a space only in the
    // narration, which is why three spaces stand there. Narration entries keep the line's
    // zero-based index, so they go from 0 to 2.
    EXPECT_EQ(layerNamed(out.art, "Text")["keys"][0]["text"]["text"], "첫째 # 줄\r\r셋째 줄");
    // Line k from (cue k - 1) * 1000 / 30 ms to 4 frames before the next cue; an empty line is
    // silent, and "#" (a comment to the speech tool) is left out.
    EXPECT_EQ(out.narration,
              "# Narration of segment 2: every subtitle line from its cue frame.\n"
              "N 0 @133-467 첫째   줄\n"
              "N 2 @700-1000 셋째 줄\n");
    const ordered_json& layers = out.art["symbols"]["Segment"]["layers"];
    EXPECT_EQ(layers.back(), (ordered_json{{"sound", "narration"}, {"frame", 1}})) << "the narration plays from frame 1";
}

// A slot starts at (cue - 1) * 1000 / 30 ms, so cue 5 gives 133.33. With room to blank it ends at
// (next - 6) * 1000 / 30, which for 93 is 2900. Between 10 and 13 that would fall before the
// start, so the end becomes (13 - 1) * 1000 / 30 = 400. A cue of 0 is no frame of a timeline and
// gets no slot.
TEST(SegmentDescription, NarrationSlots) {
    struct Case {
        int cue, next;
        bool spoken;
        double start, end;
    } cases[] = {
        {5, 93, true, 133.33, 2900},  // ends when its subtitle blanks
        {10, 13, true, 300, 400},     // too short to blank: up to the next cue
        {20, 20, false, 0, 0},        // an empty interval
        {-2147483647, 2147483647, false, 0, 0},  // beyond every timeline: never subtracted
        {0, 30, false, 0, 0},
    };
    for (const auto& c : cases) {
        const auto slot = lessonbuild::narrationSlot(c.cue, c.next);
        // Asserted before the slot is read, because a missing one must not be dereferenced. The
        // check below then leaves the cases that rightly have no slot.
        ASSERT_EQ(slot.has_value(), c.spoken) << c.cue;
        if (!slot) continue;
        EXPECT_NEAR(slot->startMs, c.start, 0.01) << c.cue;
        EXPECT_NEAR(slot->endMs, c.end, 0.01) << c.cue;
    }
}

TEST(SegmentDescription, NarrationIsSpokenWhereTheSkipsLetItPlay) {
    // Each pair is the frame a skip leaves from and the frame it lands on. For the line from 1100
    // to 1420, the second skip leaves 120 playable frames before 1220 and 135 after 1280, so the
    // later stretch is chosen. For 1000 to 1240, speech stops at 1219 * 1000 / 30, the moment
    // frame 1220 begins.
    const std::vector<std::pair<int, int>> skips{{851, 945}, {1220, 1280}};
    struct Case {
        int cue, next;
        bool spoken;
        double start, end;
    } cases[] = {
        {851, 1100, true, 944 * 1000.0 / 30, 1094 * 1000.0 / 30},  // its start skipped: spoken from the landing
        {1100, 1420, true, 1279 * 1000.0 / 30, 1414 * 1000.0 / 30}, // the longer stretch after the skip
        {1000, 1240, true, 999 * 1000.0 / 30, 1219 * 1000.0 / 30},  // cut where the skip leaves
        {860, 940, false, 0, 0},                                    // never played
    };
    for (const auto& c : cases) {
        const auto slot = lessonbuild::narrationSlot(c.cue, c.next, skips);
        ASSERT_EQ(slot.has_value(), c.spoken) << c.cue;
        if (!slot) continue;
        EXPECT_NEAR(slot->startMs, c.start, 0.01) << c.cue;
        EXPECT_NEAR(slot->endMs, c.end, 0.01) << c.cue;
    }
}

TEST(SegmentDescription, AVariantBuildTakesItsOwnValues) {
    // The choice by variant appears in two kinds of list: as a whole action, where null removes
    // it, and as a subtitle line, where the chosen text takes the line's place.
    const char* description = R"({"form": "TableListMain", "frames": 40,
        "actions": [{"frame": 2, "do": "skip", "to": 18},
                    {"byVariant": {"a": null, "b": {"frame": 30, "do": "endStop"}}}],
        "stage": [{"group": "subtitles"}],
        "subtitles": ["같은 줄", {"byVariant": {"a": "가 줄", "b": "나 줄"}}]})";
    SegmentInputs a = inputs(description, {20, 25, 36});
    a.variant = "a";
    // Copied from a, so the variant's name is the sole difference between the two builds.
    SegmentInputs b = a;
    b.variant = "b";
    const auto outA = buildSegment(a), outB = buildSegment(b);
    EXPECT_EQ(outA.art["symbols"]["Segment"]["labels"], ordered_json::parse(R"([{"name": "skip 18", "frame": 2}])"))
        << "a null choice leaves the item out of its list";
    EXPECT_EQ(outB.art["symbols"]["Segment"]["labels"].size(), 2u);
    EXPECT_NE(outA.narration.find("가 줄"), std::string::npos);
    EXPECT_NE(outB.narration.find("나 줄"), std::string::npos);
    EXPECT_EQ(layerNamed(outB.art, "Text")["keys"][0]["text"]["text"], "같은 줄\r나 줄");

    SegmentInputs none = a;
    none.variant = "";
    EXPECT_THROW(buildSegment(none), std::runtime_error) << "a value by variant needs the build's variant";
    SegmentInputs other = a;
    // A variant with no entry is refused, unlike "a", whose explicit null is a valid choice.
    other.variant = "c";
    EXPECT_THROW(buildSegment(other), std::runtime_error);
}

TEST(SegmentDescription, FaultsAreRefusedWithWhatIsWrong) {
    // The last field is a fragment the error message must contain, so a description refused for a
    // different reason still fails the test. The number 4294967336 is 2^32 + 40: cut to 32 bits it
    // would become the valid 40, so the range has to be checked before converting. In the overlap
    // case, "p" from the group stands until 20 and the second "p" starts at 15.
    struct Case {
        const char* description;
        std::vector<int> cues;
        const char* says;
    } cases[] = {
        {R"({"form": "Main", "frames": 40})", {}, "\"form\" is"},
        {R"({"form": "TableListMain", "frames": 30})", {}, "do not list this segment's 30"},
        {R"({"form": "TableListMain", "frames": 40, "scene": "3"})", {}, "must play scene \"2\""},
        {R"({"form": "TableListMain", "frames": 40, "stage": [{"group": "hat"}]})", {}, "no such group"},
        {R"({"form": "TableListMain", "frames": 40, "stage": [{"group": "pair", "to": 50}]})", {}, "not within the segment"},
        {R"({"form": "TableListMain", "frames": 40, "stage": [{"group": "pair", "to": 20},
            {"symbol": "dot", "name": "p", "from": 15}]})", {}, "\"p\" already stands on those frames"},
        {R"({"form": "TableListMain", "frames": 40, "stage": [{"symbol": "cat"}]})", {}, "no symbol \"cat\""},
        {R"({"form": "TableListMain", "frames": 40, "actions": [{"frame": 10, "do": "skip", "to": 5}]})", {},
         "a skip goes to a later frame"},
        {R"({"form": "TableListMain", "frames": 40, "actions": [{"frame": 10, "do": "jump"}]})", {}, "\"do\" is one of"},
        {R"({"form": "SubtitleMain", "frames": 40, "stage": [{"group": "abacus"}]})", {}, "has no abacus"},
        {R"({"form": "TableListMain", "frames": 40, "subtitles": ["하나"]})", {5, 20}, "need the \"subtitles\" group"},
        {R"({"form": "TableListMain", "frames": 40, "stage": [{"group": "subtitles"}], "subtitles": ["하나"]})", {},
         "no subtitle cues"},
        {R"({"form": "TableListMain", "frames": 40, "stage": [{"group": "subtitles"}], "subtitles": ["하나", "둘"]})",
         {5, 20}, "subtitle line 2 has no cue interval"},
        {R"({"form": "TableListMain", "frames": 1e300})", {}, "\"frames\" must be a whole number"},
        {R"({"form": "TableListMain", "frames": 4294967336})", {}, "\"frames\" must be a whole number"},
        {R"({"form": "TableListMain", "frames": 40, "stage": [{"group": "pair", "spans": [[1, 4294967336]]}]})", {},
         "a span's end must be a whole number"},
    };
    for (const auto& c : cases) {
        try {
            buildSegment(inputs(c.description, c.cues));
            // Reached only if nothing was thrown. It records a failure without leaving the loop,
            // so the remaining descriptions are still tried.
            ADD_FAILURE() << "accepted: " << c.description;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what() << "\nfor " << c.description;
        }
    }
}

}  // namespace
