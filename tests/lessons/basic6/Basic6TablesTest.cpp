// The basic-6 lesson's tables as built: the ten-first build's SceneText, the complement-first
// build's beside it (otherBuild), and each build's twelve segment descriptions.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "src/SceneText.h"
#include "tests/lessons/LessonPlay.h"
#include "tests/lessons/LessonTables.h"
#include "tests/lessons/OtherBuild.h"
#include "tools/lesson/CueCheck.h"


namespace {

using lessontest::Skip;
using Json = nlohmann::json;

// One build's scene k tables: k = 1 to 12.
struct Build {
    // Indexed from 0, so scene k is frames[k - 1], while cues, boards and lists are indexed by k
    // itself. Mixing the two reads a neighbouring scene.
    std::vector<int> frames;
    std::vector<std::vector<int>> cues;
    std::vector<std::shared_ptr<SceneTextData>> boards;
    std::vector<std::shared_ptr<SceneZupanData>> lists;
    // Picks the directory in segment() and is the key into the maps of expected counts, so its
    // spelling must agree with both.
    std::string variant;
};

// An absent scene list gives an empty vector, so a caller that indexes the result needs the list
// to be present.
std::vector<int> framesOf(const std::optional<std::vector<SceneEntry>>& list) {
    std::vector<int> out;
    if (list) {
        for (const auto& entry : *list) out.push_back(entry.numFrames);
    }
    return out;
}

// The braces fill Build in member order, so reordering its members means reordering the values
// here and in complementFirst().
Build tenFirst() {
    return {framesOf(SceneText::sceneList), SceneText::text, SceneText::number, SceneText::zupan, "ten-first"};
}

Build complementFirst() {
    const BuildTables t = otherBuild();
    return {framesOf(t.sceneList), t.text, t.number, t.zupan, "complement-first"};
}

Json segment(int k, const std::string& variant) {
    // Any variant other than "ten-first" falls through to the complement-first directory, so a
    // misspelt name reads that build instead of being rejected.
    const std::string dir = variant == "ten-first" ? BASIC6_TEN_FIRST_DIR : BASIC6_COMPLEMENT_FIRST_DIR;
    return lessontest::description(dir + "/segment" + std::to_string(k) + ".json");
}

// The values of a list's "+" commands in order.
std::vector<long long> totals(const SceneZupanData& list) {
    std::vector<long long> out;
    for (const auto& cue : list.data) {
        // Relies on each "+" carrying a value; the other letters are passed over, so their values
        // are not read.
        if (cue.letter == "+") out.push_back(*cue.value);
    }
    return out;
}

// What a seek to frame f puts on the abacus: the value of the checkpoint whose span holds f.
long long seekValue(const SceneZupanData& list, int f) {
    long long value = 0;
    // num holds indices into frame and data. The loop runs on to the end and keeps the latest
    // match, so the checkpoints must be in rising frame order. The result is 0 before the first
    // checkpoint, and also at a checkpoint without a value.
    for (int i : list.num) {
        if (list.frame[i] <= f) value = list.data[i].value.value_or(0);
    }
    return value;
}

TEST(Basic6Tables, SceneListsOfBothBuilds) {
    const auto list = SceneText::datas("1");
    ASSERT_TRUE(list);
    // At 30 frames a second this is 925 whole seconds, the 15:25 that the lesson test expects of
    // 0061.mod.
    EXPECT_EQ(list->totalFrames, 27766);
    ASSERT_EQ(list->scenes.size(), 12u);
    // scenes counts from 0, so entries 1, 5 and 11 are scenes 2, 6 and 12.
    EXPECT_EQ(list->scenes[1].help, "5에다 6을 더할때 5주에서...");
    EXPECT_EQ(list->scenes[5].help, "6,7,8,9를 뺄는 셈");
    EXPECT_EQ(list->scenes[11].help, "기초 6단계 마지막 인사말.");
    EXPECT_FALSE(SceneText::datas("2"));
    const std::vector<int> comp = complementFirst().frames;
    EXPECT_EQ(comp, (std::vector<int>{3399, 1878, 1832, 2067, 1977, 1557, 1955, 1800, 1621, 2030, 7974, 3904}));
    int total = 0;
    for (int f : comp) total += f;
    EXPECT_EQ(total, 31994);
    // The division drops the part second: 31994 / 30 is 1066, and 17 * 60 + 46 is 1066.
    EXPECT_EQ(total / 30, 1066) << "17:46";
}

TEST(Basic6Tables, SubtitleCuesOfEveryScene) {
    // Scene k is at position k - 1. The complement-first build has one cue more in each of scenes
    // 6 to 10 and the same number elsewhere.
    const std::map<std::string, std::vector<int>> counts{
        {"ten-first", {17, 10, 10, 10, 10, 6, 9, 9, 9, 11, 36, 24}},
        {"complement-first", {17, 10, 10, 10, 10, 7, 10, 10, 10, 12, 36, 24}}};
    for (const Build& b : {tenFirst(), complementFirst()}) {
        for (int k = 1; k <= 12; ++k) {
            SCOPED_TRACE(b.variant + " scene " + std::to_string(k));
            const auto& cues = b.cues[k];
            ASSERT_EQ(static_cast<int>(cues.size()), counts.at(b.variant)[k - 1]);
            EXPECT_EQ(cues.front(), 5);
            EXPECT_EQ(cues.back(), b.frames[k - 1]);
            // Cues are the bounds of the subtitles, so n cues enclose n - 1 texts: scene 11's 36
            // cues go with 35 subtitles.
            EXPECT_EQ(segment(k, b.variant)["subtitles"].size(), cues.size() - 1);
            EXPECT_EQ(segment(k, b.variant)["frames"].get<int>(), b.frames[k - 1]);
        }
    }
    const Build ten = tenFirst();
    EXPECT_EQ(ten.cues[3], ten.cues[2]) << "scene 3 keeps scene 2's cue frames";
    EXPECT_EQ(ten.boards[3]->frame, ten.boards[2]->frame);
}

TEST(Basic6Tables, TwoOperandBoards) {
    for (const Build& b : {tenFirst(), complementFirst()}) {
        for (int k : {2, 3, 4, 5, 7, 8, 9, 10}) {
            SCOPED_TRACE(b.variant + " scene " + std::to_string(k));
            const auto& board = b.boards[k];
            ASSERT_TRUE(board && !board->isSelector());
            // The last three rows hold first operand, second operand and result. Scene 2 gives 5,
            // 6 and 11; scene 7 gives 11, -6 and 5; scene 10 gives 14, -9 and 5.
            const std::array<std::string, 6> rows =
                k <= 5 ? std::array<std::string, 6>{"", "", "", "5", std::to_string(k + 4), std::to_string(k + 9)}
                       : std::array<std::string, 6>{"", "", "", std::to_string(k + 4), "-" + std::to_string(k - 1), "5"};
            EXPECT_EQ(*board->text, rows);
            EXPECT_EQ(board->title, "");
            // The three middle entries equal the indices of the filled rows, in the order operand,
            // operand, result.
            EXPECT_EQ(board->type, (std::vector<int>{-1, 3, 4, 5, -1}));
            ASSERT_EQ(board->frame.size(), 5u);
            EXPECT_EQ(board->frame.front(), 5);
            EXPECT_EQ(board->frame.back(), b.frames[k - 1]);
            // The two end frames are compared above. The three inner ones must each fall exactly
            // on a subtitle cue, so retiming the cues alone breaks the board.
            for (int i = 1; i <= 3; ++i) {
                EXPECT_NE(std::find(b.cues[k].begin(), b.cues[k].end(), board->frame[i]), b.cues[k].end()) << i;
            }
            // The first operand's presses while it is red, the second's in the next interval.
            const auto& list = *b.lists[k];
            int pressIndex = 0;
            for (std::size_t i = 0; i < list.data.size(); ++i) {
                if (list.data[i].letter != "z") continue;
                const int interval = lessontest::intervalAt(board->frame, list.frame[i], false);
                // In a sum the opening 5 is a single press and the rest belong to the second
                // operand. In a difference the first operand, 11 to 14, takes two presses, the ten
                // and then the ones.
                const int operand = k <= 5 ? (pressIndex == 0 ? 1 : 2) : (pressIndex < 2 ? 1 : 2);
                EXPECT_EQ(interval, operand) << "press " << pressIndex + 1;
                ++pressIndex;
            }
        }
        // Both pointers are null for scene 6, so the loop above must leave it out, as it
        // dereferences them.
        EXPECT_FALSE(b.boards[6]);
        EXPECT_FALSE(b.lists[6]);
    }
}

TEST(Basic6Tables, SumAndDifferenceListsInEachBeadOrder) {
    struct Case {
        // commands and checkpoints are the sizes of data and num; first and last are the frames of
        // the first and last command.
        int scene, commands, checkpoints, first, last;
    };
    const std::map<std::string, std::vector<Case>> cases{
        {"ten-first", {{2, 11, 6, 197, 1026}, {3, 13, 7, 1, 1026}, {4, 13, 7, 1, 1147}, {5, 13, 7, 1, 1054},
                       {7, 13, 7, 207, 1096}, {8, 15, 8, 1, 1143}, {9, 15, 8, 1, 1004}, {10, 15, 8, 1, 991}}},
        {"complement-first", {{2, 11, 6, 197, 1586}, {3, 13, 7, 1, 1503}, {4, 13, 7, 1, 1744}, {5, 13, 7, 1, 1683},
                              {7, 13, 7, 207, 1572}, {8, 15, 8, 1, 1447}, {9, 15, 8, 1, 1320}, {10, 15, 8, 1, 1299}}}};
    for (const Build& b : {tenFirst(), complementFirst()}) {
        const bool ten = b.variant == "ten-first";
        for (const Case& c : cases.at(b.variant)) {
            SCOPED_TRACE(b.variant + " scene " + std::to_string(c.scene));
            const auto& list = *b.lists[c.scene];
            EXPECT_EQ(static_cast<int>(list.data.size()), c.commands);
            EXPECT_EQ(static_cast<int>(list.num.size()), c.checkpoints);
            EXPECT_EQ(list.frame.front(), c.first);
            EXPECT_EQ(list.frame.back(), c.last);
            EXPECT_TRUE(lessonbuild::checkCueList("scene", list, b.frames[c.scene - 1]).empty());
            // Scenes 2 and 7 start their groups and have no earlier result to show. The others
            // open with "n" at frame 1 and clear at frame 30.
            const bool opens = c.scene != 2 && c.scene != 7;
            if (opens) {
                EXPECT_EQ(list.data[0].letter, "n");
                // Scene 3 opens on 3 + 8 = 11, the result of scene 2's 5 + 6. Scenes 8 to 10 open
                // on 5, the result of each difference.
                EXPECT_EQ(*list.data[0].value, c.scene <= 5 ? c.scene + 8 : 5) << "the previous scene's result";
                EXPECT_EQ(list.frame[1], 30);
                EXPECT_EQ(list.data[1].letter, "i");
            }
            if (c.scene <= 5) {
                // k is the second operand. For 5 + 6 the ten-first totals run 5, 15, 10, 11 (add
                // ten, drop five, add one), and the complement-first ones 5, 0, 1, 11 (drop five,
                // add one, add ten). Both end on the same sum.
                const long long k = c.scene + 4;
                EXPECT_EQ(totals(list), ten ? (std::vector<long long>{5, 15, 10, 5 + k}) : (std::vector<long long>{5, 0, k - 5, 5 + k}));
            } else {
                // m is the units digit of the first operand. Scene 10's 14 - 9 has m = 4 and
                // totals 10, 14, 4, 9, 5: the ten goes first, then five is added and four removed.
                // This order is the same in both builds.
                const long long m = c.scene - 6;
                EXPECT_EQ(totals(list), (std::vector<long long>{10, 10 + m, m, 5 + m, 5}));
            }
        }
    }
}

// The five problems: their form, and each build's presses as the press order rules say.
TEST(Basic6Tables, ProblemsAndTheirPresses) {
    const auto& selector = SceneText::number[11];
    ASSERT_TRUE(selector && selector->isSelector());
    const auto& cues = SceneText::text[11];
    // Each problem takes seven cues, so the 36 cues are five groups of seven plus the closing
    // frame.
    EXPECT_EQ(selector->frame, (std::vector<int>{cues[0], cues[7], cues[14], cues[21], cues[28], cues[35]}));
    EXPECT_EQ(selector->frame.front(), 5);
    EXPECT_EQ(selector->frame.back(), 7974);
    // Zero-based position of the single negative term in each problem; pressCount beside it
    // includes the press for the first term.
    const int negativeAt[] = {4, 4, 2, 2, 4};
    const int pressCount[] = {10, 10, 11, 11, 11};
    for (int p = 0; p < 5; ++p) {
        const auto& problem = *SceneText::wenti[p];
        EXPECT_EQ(problem.title, "문제");
        EXPECT_EQ(problem.num, std::to_string(p + 1));
        // Eight consecutive cues, the last of them shared with the next problem: problem 1 uses
        // cues 0 to 7 and problem 2 uses 7 to 14.
        EXPECT_EQ(problem.frame, std::vector<int>(cues.begin() + 7 * p, cues.begin() + 7 * p + 8));
        long long total = 0;
        // presses starts at 1 because the first term is set with one press; the loop counts
        // carries, borrows and further presses from the second term on.
        int carries = 0, borrows = 0, others = 0, presses = 1;
        for (int t = 0; t < 5; ++t) {
            const long long term = std::stoll((*problem.text)[t]);
            EXPECT_EQ(term < 0, t == negativeAt[p]) << "problem " << p + 1 << " term " << t + 1;
            // Only the units rod decides the kind of move, so it is read before the term is added
            // to the total.
            const long long units = total % 10;
            if (t > 0) {
                if (term > 0 && units + term >= 10) {
                    ++carries;
                    const long long c = 10 - term;
                    // One press adds the ten, and the others remove the complement c. A c of 5 is
                    // one press; a smaller c is one if enough ones-beads are up, otherwise two
                    // (five off, ones back); a larger c is two. For 7 + 6, c is 4 but only 2
                    // ones-beads are up, so the carry takes 1 + 2 = 3.
                    presses += 1 + (c == 5 ? 1 : c < 5 ? (units % 5 >= c ? 1 : 2) : 2);
                } else if (term < 0) {
                    ++borrows;
                    EXPECT_LT(units, -term);
                    // A borrow counts as three presses: the ten off, then two to add the
                    // complement, as in 11 - 6, which goes -10, +5, -1.
                    presses += 3;
                } else {
                    ++others;
                    // Crossing five with a term below five takes two presses, five on and the
                    // surplus ones off: 4 + 3 is +5 then -2. Any other addition without a carry
                    // counts as one.
                    presses += (units < 5 && units + term >= 5 && term < 5) ? 2 : 1;
                }
            }
            total += term;
        }
        EXPECT_EQ(carries, 2);
        EXPECT_EQ(borrows, 1);
        EXPECT_EQ(others, 1);
        EXPECT_EQ(presses, pressCount[p]) << "problem " << p + 1;
        EXPECT_TRUE(total >= 13 && total <= 17) << total;
        EXPECT_EQ((*problem.text)[5], std::to_string(total));
    }
    for (const Build& b : {tenFirst(), complementFirst()}) {
        SCOPED_TRACE(b.variant);
        const auto& list = *b.lists[11];
        EXPECT_EQ(list.data.size(), 116u);
        EXPECT_EQ(list.num.size(), 60u);
        EXPECT_TRUE(lessonbuild::checkCueList("scene 11", list, 7974).empty());
        // The counts follow from pressCount: 10 + 10 + 11 + 11 + 11 = 53 presses, each with its
        // "+", plus a clear and a closing hand for each of the five problems, 116 in all.
        EXPECT_EQ(lessontables::letters(list), (std::map<std::string, int>{{"i", 5}, {"z", 53}, {"+", 53}, {"h", 5}}));
        for (long long v : totals(list)) EXPECT_TRUE(v >= 0 && v <= 28) << v;
        EXPECT_EQ(list.frame.front(), b.variant == "ten-first" ? 70 : 75);
        EXPECT_EQ(list.frame.back(), 7772);
        // Per problem: "i", the presses, one "h".
        std::vector<int> perProblem;
        for (std::size_t i = 0; i < list.data.size(); ++i) {
            // An "i" opens a new counter, so the list has to begin with one or back() would have
            // nothing to increment. Ten presses give 1 + 2 * 10 + 1 = 22 commands, eleven give 24.
            if (list.data[i].letter == "i") perProblem.push_back(0);
            ++perProblem.back();
        }
        EXPECT_EQ(perProblem, (std::vector<int>{22, 22, 24, 24, 24}));
    }
}

TEST(Basic6Tables, ProblemListsDifferOnlyWhereTheBuildsDo) {
    // Both builds are kept as named locals because ten and comp refer to lists that their shared
    // pointers keep alive.
    const Build tenBuild = tenFirst(), compBuild = complementFirst();
    const auto& ten = *tenBuild.lists[11];
    const auto& comp = *compBuild.lists[11];
    ASSERT_EQ(ten.data.size(), comp.data.size());
    int equal = 0;
    std::vector<int> clearShift, handShift;
    for (std::size_t i = 0; i < ten.data.size(); ++i) {
        // Index i must be a press or total in both lists or in neither; the pairwise comparisons
        // below depend on that alignment.
        ASSERT_EQ(ten.data[i].letter == "z" || ten.data[i].letter == "+", comp.data[i].letter == "z" || comp.data[i].letter == "+");
        const bool same = ten.data[i].letter == comp.data[i].letter && ten.data[i].value == comp.data[i].value &&
                          ten.frame[i] == comp.frame[i];
        equal += same;
        if (ten.data[i].letter == "i") clearShift.push_back(comp.frame[i] - ten.frame[i]);
        if (ten.data[i].letter == "h") handShift.push_back(comp.frame[i] - ten.frame[i]);
    }
    // The other 51 are the 3 shifted clears, the 1 shifted hand, 3 commands in each two-move
    // carry, 5 in each three-move carry whose last total keeps its frame and 6 in each whose last
    // total moves: 4 + 9 + 20 + 18.
    EXPECT_EQ(equal, 65);
    // Complement-first minus ten-first, one entry per problem, so a positive number means the
    // complement-first command comes later. The first 5 is the 75 against 70 checked above.
    EXPECT_EQ(clearShift, (std::vector<int>{5, 1, 1, 0, 0}));
    EXPECT_EQ(handShift, (std::vector<int>{0, 0, -10, 0, 0}));

    // The carries: the same "z" positions, the ten last instead of first.
    int two = 0, three = 0, lastSame = 0, lastEarlier = 0;
    for (std::size_t i = 0; i < ten.data.size(); ++i) {
        // In the ten-first list a carry starts at the press worth 10. Commands come in press and
        // total pairs, so i + 1 is its total and i + 2 the next press.
        if (ten.data[i].letter != "z" || *ten.data[i].value != 10) continue;
        std::size_t end = i + 2;
        // Takes in at most two negative presses after the ten; the limit of 6 on end - i keeps a
        // carry to three pairs.
        while (end < ten.data.size() && ten.data[end].letter == "z" && *ten.data[end].value < 0 &&
               *ten.data[end].value > -10 && end - i < 6) {
            end += 2;  // the complement's presses, not a borrow's ten
        }
        // Removing five can be followed by a positive press that still belongs to the carry.
        // Requiring -5 directly after the ten and a value of 1 to 4 picks out that case, which the
        // loop above ends too early.
        if (end < ten.data.size() && ten.data[end].letter == "z" && *ten.data[end].value > 0 && *ten.data[end].value < 5 &&
            end - i == 4 && *ten.data[i + 2].value == -5) {
            end += 2;  // 7 + 6: "z" -5 then ones-beads back
        }
        const std::size_t moves = (end - i) / 2;
        ASSERT_TRUE(moves == 2 || moves == 3) << i;
        EXPECT_EQ(*comp.data[end - 2].value, 10) << "the ten last, at " << i;
        // Only the frames of the first pair agree; its values differ, since one build adds the ten
        // there and the other starts on the complement.
        EXPECT_EQ(ten.frame[i], comp.frame[i]) << "the first pair shared";
        EXPECT_EQ(ten.frame[i + 1], comp.frame[i + 1]);
        EXPECT_EQ(*ten.data[end - 1].value, *comp.data[end - 1].value) << "the same total after the carry";
        if (moves == 2) {
            ++two;
            // With two moves the presses just swap places, so both pairs keep their frames.
            EXPECT_EQ(ten.frame[i + 2], comp.frame[i + 2]);
            EXPECT_EQ(ten.frame[i + 3], comp.frame[i + 3]);
        } else {
            ++three;
            EXPECT_NE(ten.frame[i + 2], comp.frame[i + 2]) << "re-timed";
            if (ten.frame[end - 1] == comp.frame[end - 1]) ++lastSame;
            else if (comp.frame[end - 1] < ten.frame[end - 1]) ++lastEarlier;
        }
        // Leaves i on the carry's last total, so the loop's own increment resumes at the command
        // after it and no carry is counted twice.
        i = end - 1;
    }
    // 3 + 7 is ten carries, the two in each of the five problems.
    EXPECT_EQ(two, 3);
    EXPECT_EQ(three, 7);
    EXPECT_EQ(lastSame, 4);
    EXPECT_EQ(lastEarlier, 3);

    // Inside 7 + 6 of problem 1, after the first "+": the complement-first build restores 2, the
    // ten-first one 17.
    std::size_t at = 0;
    while (!(ten.data[at].letter == "+" && *ten.data[at].value == 17)) ++at;
    // The first pair shares its frames, so one frame later both builds have passed their first
    // total: 7 + 10 = 17 in one and 7 - 5 = 2 in the other.
    const int f = ten.frame[at] + 1;
    EXPECT_EQ(seekValue(ten, f), 17);
    EXPECT_EQ(seekValue(comp, f), 2);
}

TEST(Basic6Segments, ConfigurationsAndFrameActions) {
    auto groups = [](const Json& d) {
        std::string out;
        for (const auto& entry : d["stage"]) {
            // Stage entries without a group are skipped. The names are joined with spaces and
            // later searched as substrings, so their order on the stage is not checked.
            if (entry.contains("group")) out += entry["group"].get<std::string>() + " ";
        }
        return out;
    };
    auto actions = [](const Json& d) {
        std::vector<std::string> out;
        // A description without "actions" yields an empty list. Each action becomes one string
        // such as "skip@509>563", or "eyeHold@12" when it has no target, so a comparison covers
        // kind, frames and order at once.
        for (const auto& a : d.value("actions", Json::array())) {
            out.push_back(a["do"].get<std::string>() + "@" + std::to_string(a["frame"].get<int>()) +
                          (a.contains("to") ? ">" + std::to_string(a["to"].get<int>()) : ""));
        }
        return out;
    };
    for (const char* variant : {"ten-first", "complement-first"}) {
        SCOPED_TRACE(variant);
        const bool ten = std::string(variant) == "ten-first";
        for (int k = 1; k <= 12; ++k) {
            const std::string g = groups(segment(k, variant));
            const bool face = k == 1 || k == 6 || k == 12;
            EXPECT_EQ(g.find("teacher") != std::string::npos, face) << k;
            EXPECT_EQ(g.find("abacus") != std::string::npos, !face) << k;
            EXPECT_NE(g.find("board"), std::string::npos) << k;
            EXPECT_NE(g.find("subtitles"), std::string::npos) << k;
            // Scene 11 has skips of its own, compared in full below; the remaining abacus scenes
            // must have no actions.
            if (!face && k != 11) {
                EXPECT_TRUE(actions(segment(k, variant)).empty()) << k;
            }
        }
        EXPECT_EQ(actions(segment(1, variant)), (std::vector<std::string>{"eyeHold@12", "eyePlay@41", "skip@509>563", "skip@694>747",
                                                                          "skip@1235>1289", "skip@1514>1576", "skip@2909>2951"}));
        std::vector<std::string> six{"skip@19>55", "skip@267>315", "skip@451>515"};
        if (!ten) six.push_back("skip@1221>1285");
        EXPECT_EQ(actions(segment(6, variant)), six);
        std::vector<std::string> eleven{"skip@5>50", "skip@302>334", "skip@597>662", "skip@1365>1430", "skip@1578>1742",
                                        "skip@2987>3050", "skip@3193>3331", "skip@4174>4300", "skip@4733>4751",
                                        "skip@4915>5035", "skip@6428>6527", "skip@7752>7830"};
        if (!ten) {
            // The complement-first build plays through these three stretches. Each string must
            // match an entry above exactly, because erase needs an element that find has located.
            for (const char* gone : {"skip@302>334", "skip@1365>1430", "skip@4733>4751"}) {
                eleven.erase(std::find(eleven.begin(), eleven.end(), gone));
            }
        }
        EXPECT_EQ(actions(segment(11, variant)), eleven);
        EXPECT_EQ(actions(segment(12, variant)),
                  (std::vector<std::string>{"skip@702>790", "skip@1517>1570", "skip@1955>2012", "endStop@3902"}));
    }
    // The whole descriptions are compared, so a change to scene 1 or 12 has to be made in both
    // builds.
    EXPECT_EQ(segment(1, "ten-first"), segment(1, "complement-first"));
    EXPECT_EQ(segment(12, "ten-first"), segment(12, "complement-first"));
}

// What each skip passes over, as the Parts analyse it, and that a straight play runs every
// command of the problem scene once.
TEST(Basic6Segments, SkipsPassWhatThePartsSay) {
    for (const Build& b : {tenFirst(), complementFirst()}) {
        SCOPED_TRACE(b.variant);
        const bool ten = b.variant == "ten-first";
        // Counts how many of a scene's cue frames the skip jumps across; 0 means no subtitle
        // change is lost.
        auto passed = [&](int scene, Skip s) { return lessontest::passedOver(b.cues[scene], s).size(); };
        for (Skip s : {Skip{509, 563}, Skip{694, 747}, Skip{1235, 1289}, Skip{1514, 1576}, Skip{2909, 2951}}) {
            EXPECT_EQ(passed(1, s), 1u) << s.from;
        }
        EXPECT_EQ(passed(6, {19, 55}), 0u);
        EXPECT_EQ(passed(6, {267, 315}), 1u);
        EXPECT_EQ(passed(6, {451, 515}), 0u);
        if (!ten) {
            EXPECT_EQ(lessontest::passedOver(b.cues[6], {1221, 1285}), (std::vector<int>{b.cues[6][5]})) << "the sixth cue";
        }
        EXPECT_EQ(passed(12, {702, 790}), 1u);
        EXPECT_EQ(passed(12, {1517, 1570}), 1u);
        EXPECT_EQ(passed(12, {1955, 2012}), 0u);

        const auto skips = lessontest::skipsOf(segment(11, b.variant));
        const auto& cues = b.cues[11];
        const auto& list = *b.lists[11];
        const auto& selector = b.boards[11]->frame;
        for (Skip s : skips) {
            SCOPED_TRACE(std::to_string(s.from) + ">" + std::to_string(s.to));
            const auto commands = lessontest::passedOver(list.frame, s);
            for (int f : commands) {
                const auto i = std::find(list.frame.begin(), list.frame.end(), f) - list.frame.begin();
                // The closing hand is the one kind of command a skip may cross, and only the skip
                // from 7752 does so.
                EXPECT_EQ(list.data[i].letter, "h") << "no press or clear is passed over";
                EXPECT_EQ(s.from, 7752);
            }
            EXPECT_LE(lessontest::passedOver(cues, s).size(), 1u);
            const bool quiet = s.from == 5 || s.from == 302 || s.from == 597 || s.from == 2987;
            if (quiet) {
                EXPECT_TRUE(lessontest::passedOver(cues, s).empty() && commands.empty());
            }
            // These four skips cross the bounds between the five problems. The skip from 5 counts
            // none although the selector starts at frame 5, so a skip's own starting frame is not
            // passed over.
            const bool nextProblem = s.from == 1578 || s.from == 3193 || s.from == 4915 || s.from == 6428;
            EXPECT_EQ(lessontest::passedOver(selector, s).size(), nextProblem ? 1u : 0u);
        }
        // The sum intervals of problems 1 and 3, problem 3's fourth operand and problem 5's sum.
        EXPECT_EQ(lessontest::passedOver(cues, {1365, 1430}), (std::vector<int>{SceneText::wenti[0]->frame[6]}));
        EXPECT_EQ(lessontest::passedOver(cues, {4733, 4751}), (std::vector<int>{SceneText::wenti[2]->frame[6]}));
        EXPECT_EQ(lessontest::passedOver(cues, {4174, 4300}), (std::vector<int>{SceneText::wenti[2]->frame[4]}));
        EXPECT_EQ(lessontest::passedOver(cues, {7752, 7830}), (std::vector<int>{SceneText::wenti[4]->frame[6]}));
        EXPECT_EQ(lessontest::passedOver(list.frame, {7752, 7830}), (std::vector<int>{7772}));

        // playedFrames leaves out what the skips jump, and entered pairs each command index with
        // the frame where it takes effect.
        auto runs = lessontest::entered(list.frame, lessontest::playedFrames(7974, skips), true);
        runs.erase(runs.begin());  // frames before the first clear: the closing "h" in force
        ASSERT_EQ(runs.size(), list.frame.size());
        // Equal sizes together with matching indices mean that each command runs once and in list
        // order, despite the skips.
        for (std::size_t i = 0; i < runs.size(); ++i) EXPECT_EQ(runs[i].first, static_cast<int>(i));
        EXPECT_EQ(runs.back().second, 7830) << "the closing hand runs on landing";
    }
}

}  // namespace
