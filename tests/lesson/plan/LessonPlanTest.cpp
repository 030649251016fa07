// The lesson plan tool as the build runs it: a plan is written out per build (its variant's lines,
// frames and presses, carries reordered where the build takes the complement first), and a
// malformed plan is refused with its file, line and fault, never a traceback.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/fixtures/RunCommand.h"

namespace {

namespace fs = std::filesystem;

// Writes the plan and runs the tool on it, the build's output going to OUT.
CommandOutcome plan(const std::string& name, const std::string& text, const std::string& flags = "") {
    // Each name owns a directory under PLAN_WORK_DIR, and the tests read the results back from its
    // "out" folder by the same name. Two calls with one name replace each other's files, so a test
    // that compares builds needs a name for each.
    const fs::path dir = fs::path(PLAN_WORK_DIR) / name;
    // Clearing the directory first keeps files of an earlier run from passing for this one's. The
    // check that no segment3.json exists, for one, would mean nothing with old output left in
    // place.
    fs::remove_all(dir);
    fs::create_directories(dir);
    // The stream is a temporary, so it is flushed and closed at the end of this statement. A named
    // stream still open at runCommand() could leave the tool reading a partial plan.
    std::ofstream(dir / "lesson.txt") << text;
    // The flags are appended as they stand, so one string can hold several options, as in
    // "--variant ten-first --form InlineListMain". Empty flags add just a trailing space.
    const std::string command = std::string(LESSON_PLAN_TOOL) + " " + (dir / "lesson.txt").string() + " --out " +
                                (dir / "out").string() + " " + flags;
    return runCommand(command);
}

// Returns the whole file, or an empty string if it cannot be opened. A missing output therefore
// shows up later, as a failed find() or as a parse error from the JSON library, not here.
std::string read(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

const char* const kConfig =
    "config A TableListMain\n"
    "{\"group\": \"backdrop\"}\n"
    "{\"group\": \"abacus\"}\n"
    "{\"group\": \"subtitles\"}\n";

// A lesson of two variants: scene 1 told alike, with a carry the complement-first build reorders,
// and a clear each build has at its own frame; scene 2 told in each build's words and length.
const std::string kTwoBuilds = std::string("variants ten-first complement-first\ncomplement-first complement-first\n") +
                               kConfig +
                               "scene 1 400 A \"sums\"\n"
                               "action 300 skip 320\n"
                               "board {\"text\": [\"\", \"\", \"\", \"9\", \"4\", \"13\"], \"type\": [-1, 3, 4, 5, -1]}\n"
                               "- 9를 놓아요. [b] [n 9@1] [ten-first: i@10] [complement-first: i@12] [z 9@20] [+@40]\n"
                               "-@150 4를 더해요. [b] [carry] [z 10@160] [+@180] [z -5@200] [+@220] [z -1@240] [+@260]\n"
                               "-@280 답은 13이에요. [b] [h@290]\n"
                               "scene 2 300 A \"talk\"\n"
                               "only complement-first\n"
                               "frames 350\n"
                               "action 100 skip 120\n"
                               "- 보수를 먼저 빼요. [rule]\n"
                               "only ten-first\n"
                               "- 10주를 먼저 올려요. [rule]\n";

// Runs one plan as two builds and compares the generated tables. The carry adds 4 to 9 in three
// presses. Ten first, the totals go 19, 14, 13; complement first, they go 4, 3, 13. Both end at
// 13, but the order of the presses, the running totals and the frames all differ.
TEST(LessonPlan, EachBuildTakesItsVariantsLinesFramesAndBeadOrder) {
    struct Case {
        const char* variant;
        // Holds the frames and the cues as one text, matched to the character, line break and
        // indentation included. A change in how the tool lays out Tables.cpp fails here even if
        // the values stay the same. In the complement-first row the presses written at 160 to 260
        // become -5 at 160 and 180, -1 at 186 and 196, and 10 at 200 and 220.
        const char* presses;  // scene 1's abacus list as written into the tables
        // Length of scene 2: 300 from the scene statement, or 350 where the "frames" line under
        // "only complement-first" replaces it.
        int frames2;
        const char* line2;
    } cases[] = {
        {"ten-first",
         "std::vector<int>{1, 10, 20, 40, 160, 180, 200, 220, 240, 260, 290},\n"
         "        std::vector<ZupanCue>{{\"n\", 9}, {\"i\", {}}, {\"z\", 9}, {\"+\", 9}, {\"z\", 10}, {\"+\", 19}, "
         "{\"z\", -5}, {\"+\", 14}, {\"z\", -1}, {\"+\", 13}, {\"h\", {}}}",
         300, "10주를 먼저 올려요."},
        // The complement's two presses first, the second at frames of its own; the ten at the
        // second pair's frames.
        {"complement-first",
         "std::vector<int>{1, 12, 20, 40, 160, 180, 186, 196, 200, 220, 290},\n"
         "        std::vector<ZupanCue>{{\"n\", 9}, {\"i\", {}}, {\"z\", 9}, {\"+\", 9}, {\"z\", -5}, {\"+\", 4}, "
         "{\"z\", -1}, {\"+\", 3}, {\"z\", 10}, {\"+\", 13}, {\"h\", {}}}",
         350, "보수를 먼저 빼요."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.variant);
        // The variant is part of the directory name, so the second build does not wipe the first
        // one's output and both can be looked at after a failure.
        const CommandOutcome r = plan(std::string("builds-") + c.variant, kTwoBuilds, std::string("--variant ") + c.variant);
        // Stops the test at once, since a refused plan leaves nothing worth reading below. The
        // tool's output is printed as the reason.
        ASSERT_EQ(r.status, 0) << r.output;
        const fs::path out = fs::path(PLAN_WORK_DIR) / (std::string("builds-") + c.variant) / "out";
        const std::string tables = read(out / "Tables.cpp");
        EXPECT_NE(tables.find(c.presses), std::string::npos) << tables;
        // The first line has no cue of its own and takes 5, the next two take the 150 and 280
        // written in the plan, and the scene's length of 400 closes the list.
        EXPECT_NE(tables.find("{5, 150, 280, 400}"), std::string::npos) << "scene 1's cues, alike in both builds\n" << tables;
        EXPECT_NE(tables.find("{\"2\", " + std::to_string(c.frames2) + ", \"talk\"}"), std::string::npos) << tables;
        const auto two = nlohmann::json::parse(read(out / "segment2.json"));
        EXPECT_EQ(two["frames"], c.frames2);
        // Comparing with an array of one element also proves that the other variant's line was
        // left out, not merely that this one is present.
        EXPECT_EQ(two["subtitles"], nlohmann::json::array({c.line2}));
        // The skip in scene 2 stands under "only complement-first", so the other build must lack
        // the key altogether; an empty list would fail too.
        EXPECT_EQ(two.contains("actions"), std::string(c.variant) == "complement-first");
        EXPECT_FALSE(fs::exists(out / "segment3.json"));
    }
}

// Here --form overrides the TableListMain that the plan's config names. The scene list then moves
// out of the tables and into the first segment's JSON, and the tables get std::nullopt in its
// place, so the list is written once.
TEST(LessonPlan, TheInlineFormCarriesItsSceneListInSegmentOne) {
    const CommandOutcome r = plan("inline", kTwoBuilds, "--variant ten-first --form InlineListMain");
    ASSERT_EQ(r.status, 0) << r.output;
    const fs::path out = fs::path(PLAN_WORK_DIR) / "inline" / "out";
    const auto one = nlohmann::json::parse(read(out / "segment1.json"));
    EXPECT_EQ(one["form"], "InlineListMain");
    // Scene 2 counts 300 frames because the build is ten-first; the complement-first build would
    // give 350.
    EXPECT_EQ(one["sceneList"], nlohmann::json::parse(R"([["1", 400, "sums"], ["2", 300, "talk"]])"));
    EXPECT_FALSE(nlohmann::json::parse(read(out / "segment2.json")).contains("sceneList"));
    EXPECT_NE(read(out / "Tables.cpp").find("SceneText::sceneList = std::nullopt;"), std::string::npos);
}

TEST(LessonPlan, AMalformedPlanNamesItsFileLineAndFault) {
    const std::string head = std::string(kConfig) + "scene 1 400 A \"s\"\n";   // five lines: most faults stand on line 6
    struct Case {
        std::string plan;
        const char* flags;
        const char* error;
    } cases[] = {
        {head + "- 5를 놓아요. [z]\n", "", "lesson.txt:6: [z] needs a value"},
        {head + "- 5를 놓아요. [h 5]\n", "", "lesson.txt:6: [h] takes no value"},
        {head + "- 5를 놓아요. [q 5]\n", "", "lesson.txt:6: cannot read the tag [q 5]"},
        {head + "- 5를 놓아요. [z 5\n", "", "lesson.txt:6: a tag is not closed"},
        {head + "- 5를 놓아요. [sixth: h]\n", "", "lesson.txt:6: no variant \"sixth\""},
        {head + "-x 5를 놓아요.\n", "", "lesson.txt:6: a line is \"- text\" or \"-@FRAME text\""},
        {head + "- [b]\n", "", "lesson.txt:6: a subtitle line with no text"},
        {head + "- 하나.\n-@300 둘. [z 5@200] [+@210]\n- 셋. [h@100]\n", "",
         "lesson.txt:8: the abacus command [h] at frame 100 comes before the one before it, at frame 210"},
        {head + "- 하나.\n-@500 둘.\n", "", "lesson.txt:5: cue 400 does not come after cue 500"},
        {head + "-@9 하나.\n", "", "lesson.txt:6: the first line's cue is the scene's first cue, 5"},
        {head + "board {\"text\": [\"1\"]\n", "", "lesson.txt:6: the board is not JSON"},
        {head + "board {\"text\": [\"\", \"\", \"\", \"\", \"\", \"1\"]}\n", "", "lesson.txt:6: a board gives \"text\" and \"type\""},
        {head + "- 하나. [p]\n", "", "lesson.txt:6: [p] in a scene without a selector"},
        {head + "action ten skip 20\n", "", "lesson.txt:6: the action's frame is a whole number, not \"ten\""},
        {head + "action 10 skip\n", "", "lesson.txt:6: a skip is \"action FRAME skip TO\""},
        {head + "colour red\n", "", "lesson.txt:6: unknown statement \"colour\""},
        {head + "scene 3 100 A \"s\"\n", "", "lesson.txt:6: scene 3 out of order; scene 2 is next"},
        {head + "scene 2 100 B \"s\"\n", "", "lesson.txt:6: no configuration \"B\""},
        {head + "scene 2 many A \"s\"\n", "", "lesson.txt:6: the scene's frames is a whole number, not \"many\""},
        {head + "scene 2 100 A \"s\" fist 3\n", "", "lesson.txt:6: a scene takes \"first F\" and \"last L\" after its help"},
        {head + "scene 2 100 A \"s\n", "", "lesson.txt:6: cannot read the scene statement"},
        {std::string(kConfig) + "{\"group\": \n", "", "lesson.txt:5: a stage entry is not JSON"},
        {"config A Movie\n", "", "lesson.txt:1: the form is one of TableListMain, InlineListMain, SubtitleMain"},
        {"- 안녕!\n", "", "lesson.txt:1: a subtitle line outside a scene"},
        {"frames 100\n", "", "lesson.txt:1: \"frames\" belongs to a scene"},
        {"variants a b\n", "", "lesson.txt:1: the lesson has variants; the build names one (--variant)"},
        {"variants a b\n", "--variant c", "lesson.txt:1: the build's variant \"c\" is none of a b"},
        {std::string(kConfig) + "scene 1 10 A \"s\"\n", "--variant a", "the build names the variant \"a\"; the plan has no \"variants\""},
        {"spacing 45 120\n" + head + "- 하나.\n- 둘.\n- 셋.\n", "", "3 intervals cannot fill 395 frames at 45 to 120 frames each"},
        {std::string("variants a\ncomplement-first a\n") + kConfig + "scene 1 400 A \"s\"\n- 하나. [carry] [z 5] [+]\n",
         "--variant a", "lesson.txt:8: a carry is written ten first"},
        {"", "", "lesson.txt: the plan has no scene"},
    };
    for (const auto& c : cases) {
        // The cases share one directory, which works because plan() empties it before each run and
        // nothing is read from it afterwards.
        const CommandOutcome r = plan("malformed", c.plan, c.flags);
        // An uncaught Python exception also ends with status 1, so the status alone cannot tell a
        // refusal from a crash. The search for "Traceback" below makes that difference.
        EXPECT_EQ(r.status, 1) << c.error;
        EXPECT_NE(r.output.find(c.error), std::string::npos) << "expected: " << c.error << "\ngot: " << r.output;
        EXPECT_EQ(r.output.find("Traceback"), std::string::npos) << r.output;
        // rfind() with position 0 can match at the very start and nowhere else, so this demands
        // that the output begins with the tool's name, with nothing printed before it.
        EXPECT_EQ(r.output.rfind("lessonplan: ", 0), 0u) << r.output;
    }
}

// The group "picture" carries a dx of 10, which lets a later test see that the digits placed on
// the picture move along with it. Like kConfig it has four lines.
const char* const kPicture =
    "config P SubtitleMain\n"
    "{\"group\": \"backdrop\"}\n"
    "{\"group\": \"picture\", \"dx\": 10}\n"
    "{\"group\": \"subtitles\"}\n";

// What the build refuses in what a pupil hears and sees, each named with its lesson, scene and line.
TEST(LessonPlan, TheContentCheckNamesWhatThePupilWouldMeet) {
    const std::string abacus = std::string("spacing 1 1000\n") + kConfig + "scene 1 400 A \"s\"\n";
    const std::string picture = std::string(kPicture) + "scene 1 400 P \"s\"\n";
    // The limit is three scenes with the same sentence, so four is the smallest number that breaks
    // it.
    std::string repeated = kConfig;
    for (int k = 1; k <= 4; ++k) {
        // The numbers must run up from 1 without a gap, or the plan would be refused for its scene
        // order before its wording is looked at.
        repeated += "scene " + std::to_string(k) + " 100 A \"s\"\n- 먼저 주판을 깨끗하게 정리해요.\n";
    }
    struct Case {
        std::string plan;
        // Part of the expected message, with figures that follow from the cues. A line ends 4
        // frames before the next cue: from 5 to 50 that leaves 41 frames, and 16 syllables in 41
        // frames at 30 a second make 11.7 a second. With a skip from 10 to 70 and the next cue at
        // 80, frames 5 to 10 and 70 to 75 play, which is 12.
        const char* fault;
    } cases[] = {
        {abacus + "- 하나 둘 셋 넷 다섯 여섯 일곱 여덟 아홉 열.\n-@50 둘.\n",
         "lesson.txt:7: lesson faulty, scene 1, line 1 (\"하나 둘 셋 넷 다섯 여섯 일곱 여덟 아홉 열.\"): 16 syllables in 41 frames "
         "would need 11.7 syllables a second, more than 7.5"},
        {abacus + "- 하나.\n-@25 둘.\n", "line 1 (\"하나.\"): shown for 16 played frames, fewer than 30"},
        // A skip takes its frames from the line: only those that play count.
        {abacus + "action 10 skip 70\n- 하나.\n-@80 둘.\n", "line 1 (\"하나.\"): shown for 12 played frames, fewer than 30"},
        {abacus + "- 윗알을 내려요.\n", "line 1 (\"윗알을 내려요.\"): says a move but names no press"},
        {abacus + "- 윗알을 내렸어요.\n", "line 1 (\"윗알을 내렸어요.\"): says a move was done; mark it [did]"},
        {abacus + "- 윗알을 내려요. [z 5@250] [+@270]\n",
         "line 1 (\"윗알을 내려요.\"): its first press, at frame 250, comes outside the time the line is said, 5-41"},
        {abacus + "- 알을 봐요. [z 1@20] [+@140]\n-@100 둘.\n",
         "line 1 (\"알을 봐요.\"): its press [+] at frame 140 falls outside the line's 5-96 and the 30 frames after it"},
        {abacus + "- 하나. [z 5@20] [+@150]\n-@100 윗알을 내렸어요. [did]\n",
         "line 2 (\"윗알을 내렸어요.\"): says what was done, from frame 100, before its last press ends at frame 150"},
        {abacus + "- 아래알 2개를 올려요. [z 1] [+]\n", "line 1 (\"아래알 2개를 올려요.\"): names a move of 2 but carries no such press"},
        {repeated, "lesson faulty: \"먼저 주판을 깨끗하게 정리해요.\" stands word for word in 4 scenes (1, 2, 3, 4), more than 3"},
        {picture + "- 이 수는 23이에요. [show 32]\n", "line 1 (\"이 수는 23이에요.\"): says 23, but the picture shows 32"},
        {picture + "- 이 수는 23이에요.\n", "line 1 (\"이 수는 23이에요.\"): names a number or a move the picture does not show"},
        {picture + "- 윗알을 내리고 아래알 1개를 올려요. [show 0>7]\n",
         "names a move of 1 + 5, but the picture goes from 0 to 7"},
    };
    for (const auto& c : cases) {
        // The --lesson value is the name that the faults print after the word "lesson".
        const CommandOutcome r = plan("faulty", c.plan, "--lesson faulty");
        EXPECT_EQ(r.status, 1) << c.fault;
        // Looks for the expected fault anywhere in the output, since one plan may break several
        // rules at once and other faults may stand beside it.
        EXPECT_NE(r.output.find(c.fault), std::string::npos) << "expected: " << c.fault << "\ngot: " << r.output;
    }
}

// The still picture's rods hold what the lines name, on the lines' frames: 0 to 6 in a move, then 23.
TEST(LessonPlan, ThePictureShowsTheValuesTheLinesName) {
    // The first line runs from cue 5 to frame 199 and the second from 200 to 399, the last frame
    // before the scene's length of 400. Spans in the output include both their ends.
    const std::string text = std::string(kPicture) + "scene 1 400 P \"s\"\n"
                             "- 윗알을 내리고 아래알 1개를 올려요. [show 0>6]\n"
                             "-@200 이 수는 23이에요. [show 23]\n";
    const CommandOutcome r = plan("picture", text);
    ASSERT_EQ(r.status, 0) << r.output;
    const auto one = nlohmann::json::parse(read(fs::path(PLAN_WORK_DIR) / "picture" / "out" / "segment1.json"));
    // Keyed by symbol so the checks do not depend on where an entry stands in the stage list.
    // Entries for whole groups have no "symbol" and are passed over.
    std::map<std::string, nlohmann::json> rods;
    for (const auto& entry : one["stage"]) {
        if (entry.contains("symbol")) rods[entry["symbol"].get<std::string>()] = entry;
    }
    // Three entries for 6, 3 and 2 mean that a zero gets none: neither the 0 before the move nor
    // the empty tens rod beside the 6.
    ASSERT_EQ(rods.size(), 3u) << one.dump();
    // The units rod shows 6 from the middle of the first line to its end, then 3; the tens rod 2.
    const auto six = rods["pictureRod4Digit6"]["spans"];
    // Must hold before six[0] is read, because indexing a const JSON array past its end is not
    // checked.
    ASSERT_EQ(six.size(), 1u);
    // Leaves the exact frame open and asks just that the 6 comes later than the line's first
    // frame, when the picture still shows 0.
    EXPECT_GT(six[0][0].get<int>(), 5);
    EXPECT_EQ(six[0][1], 199);
    EXPECT_EQ(rods["pictureRod4Digit3"]["spans"], nlohmann::json::parse("[[200, 399]]"));
    EXPECT_EQ(rods["pictureRod3Digit2"]["spans"], nlohmann::json::parse("[[200, 399]]"));
    EXPECT_EQ(rods["pictureRod3Digit2"]["x"], 222) << "placed with the picture, moved by its dx";
    // Entry 0 is the backdrop. The order of this list is the drawing order, so a rod listed before
    // the picture would be hidden behind it.
    EXPECT_EQ(one["stage"][1]["group"], "picture");
    EXPECT_EQ(one["stage"][2]["symbol"], "pictureRod3Digit2") << "the rods stand just in front of the picture";
}

}  // namespace
