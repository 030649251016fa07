// The basic-5 lesson's cue tables and segments as built: the ten-first build's tables
// (SceneText), the complement-first build's problem list beside them (complementFirstCues), and
// the fourteen segment descriptions.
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

// Slot 13 is the problem scene. The shared pointer keeps the list alive after the temporary tables
// are gone, and at() throws instead of reading past a table that is too short.
std::shared_ptr<SceneZupanData> complementFirstCues() { return otherBuild().zupan.at(13); }

using lessontest::Skip;

// Frame counts of scenes 1 to 14, so scene k is at index k - 1. They add up to 31973, the total of
// the scene list.
constexpr int kFrames[] = {1191, 2560, 2378, 1834, 2099, 1950, 1973, 1980, 2035, 1906, 1932, 2248, 6814, 1073};

std::string segmentPath(int k) { return std::string(BASIC5_DIR) + "/segment" + std::to_string(k) + ".json"; }

// Returns the letters in playing order, whereas lessontables::letters counts how often each
// occurs. The worked examples need the order, the long problem lists the counts.
std::vector<std::string> letters(const SceneZupanData& list) {
    std::vector<std::string> out;
    for (const auto& cue : list.data) out.push_back(cue.letter);
    return out;
}

// The Part's rules for pressing a term of the problem scene, as the oracle the lists must follow.
std::vector<long long> stepsOf(long long total, long long term, bool tenFirst) {
    // Only the units digit decides how a term is pressed; the tens of the running total play no
    // part.
    const long long units = total % 10;
    if (term > 0 && units + term >= 10) {
        // A carry adds ten and takes off the complement c = 10 - term. For 4 on 9, c is 6, giving
        // -1 and -5, which with the ten make 4 again.
        const long long c = 10 - term;
        std::vector<long long> comp;
        // A complement of 1 or 5 is one press. Others go by way of the five-bead: c = 6 gives -1,
        // -5, and c = 3 gives +2, -5, since -(3 - 5) is 2.
        if (c == 1 || c == 5) comp = {-c};
        else comp = {-(c - 5), -5};
        // The ten goes to the front or the back and the complement keeps its own order: 4 on 9 is
        // 10, -1, -5 or -1, -5, 10.
        if (tenFirst) comp.insert(comp.begin(), 10);
        else comp.push_back(10);
        return comp;
    }
    // A borrow gives back ten and adds the rest: -9 on 13 becomes -10, +1. The builds do not
    // differ here, so tenFirst is not consulted.
    if (term < 0 && units < -term) return {-10, 10 + term};
    // The one five-bead step spelled out here: 2 + 4 is pressed as +5, -1. What reaches the last
    // line is pressed directly in a single move.
    if (term == 4 && units == 2) return {5, -1};
    return {term};
}

TEST(Basic5Tables, SceneListHasFourteenScenesAndItsTotal) {
    // The scene list is kept under segment "1" alone. The other segments asked at the end of this
    // test must return nothing.
    const auto list = SceneText::datas("1");
    ASSERT_TRUE(list);
    EXPECT_EQ(list->totalFrames, 31973);
    ASSERT_EQ(list->scenes.size(), 14u);
    for (int k = 0; k < 14; ++k) {
        EXPECT_EQ(list->scenes[k].name, std::to_string(k + 1));
        EXPECT_EQ(list->scenes[k].numFrames, kFrames[k]);
    }
    EXPECT_EQ(list->scenes[0].help, "인사말 안녕하세요?");
    EXPECT_EQ(list->scenes[4].help, "10에서 2을 빼는 셈");
    EXPECT_EQ(list->scenes[13].help, "기초 5단계 마지막 인사말.");
    for (const char* other : {"2", "13", "14"}) EXPECT_FALSE(SceneText::datas(other)) << other;
}

TEST(Basic5Tables, SubtitleCuesOfEveryScene) {
    struct Case {
        int scene, cues, last;
    } cases[] = {{1, 9, 1190}, {2, 13, 2560}, {3, 12, 2378}, {4, 11, 1834}, {5, 11, 2099}, {6, 11, 1950},
                 {7, 11, 1973}, {8, 11, 1980}, {9, 11, 2035}, {10, 11, 1906}, {11, 11, 1932}, {12, 12, 2248},
                 {13, 36, 6814}, {14, 8, 1060}};
    // Fourteen scenes and an unused slot 0, so the scene number is the index.
    ASSERT_EQ(SceneText::text.size(), 15u);
    for (const auto& c : cases) {
        const auto& cues = SceneText::text[c.scene];
        ASSERT_EQ(static_cast<int>(cues.size()), c.cues) << "scene " << c.scene;
        EXPECT_EQ(cues.front(), 5) << "scene " << c.scene;
        // In scenes 1 and 14 the last cue comes before the final frame (1190 of 1191, 1060 of
        // 1073). In the others it is the final frame itself.
        EXPECT_EQ(cues.back(), c.last) << "scene " << c.scene;
        const auto d = lessontest::description(segmentPath(c.scene));
        // Cues are the borders between lines, so n cues enclose n - 1 lines: scene 1 has 9 cues
        // and 8 lines.
        EXPECT_EQ(static_cast<int>(d["subtitles"].size()), c.cues - 1) << "a line per cue interval, scene " << c.scene;
    }
    // Index 7 opens the eighth and last line, which runs from 970 to 1190 and so contains frame
    // 1025, where the skip lands.
    EXPECT_EQ(SceneText::text[1][7], 970) << "the line the greeting's skip lands in";
}

TEST(Basic5Tables, TakeAwayBoardsShowTenMinusK) {
    for (int scene = 3; scene <= 12; ++scene) {
        // Scenes 3 and 4 both take away 1; from scene 5 on the number grows with the scene, from 2
        // up to 9 in scene 12.
        const int k = scene <= 4 ? 1 : scene - 3;
        const auto board = SceneText::number[scene];
        // Stops here if there is no board or it is a selector, because the checks below read the
        // board's own text rows.
        ASSERT_TRUE(board && !board->isSelector()) << scene;
        EXPECT_EQ(board->title, "");
        EXPECT_EQ(board->num, "");
        // Three empty rows and then the sum: scene 7, where k is 4, shows "10", "-4" and "6".
        const std::array<std::string, 6> rows{"", "", "", "10", "-" + std::to_string(k), std::to_string(10 - k)};
        EXPECT_EQ(*board->text, rows) << scene;
        // The types 3, 4 and 5 are the indexes of the three filled rows, and type[i] belongs to
        // the bound frame[i].
        EXPECT_EQ(board->type, (std::vector<int>{-1, 3, 4, 5, -1})) << scene;
        ASSERT_EQ(board->frame.size(), 5u) << scene;
        const int first = scene == 7 ? 8 : (scene == 8 || scene == 9) ? 2 : 5;
        EXPECT_EQ(board->frame.front(), first) << scene;
        EXPECT_EQ(board->frame.back(), kFrames[scene - 1]) << scene;
        const auto& cues = SceneText::text[scene];
        // The inner bounds, where the rows come in, must each coincide with a subtitle cue so that
        // writing and speech change together. The outer two are checked by number above.
        for (int i = 1; i <= 3; ++i) {
            EXPECT_NE(std::find(cues.begin(), cues.end(), board->frame[i]), cues.end()) << scene << " bound " << i;
        }
    }
    for (int scene : {1, 2, 14}) EXPECT_FALSE(SceneText::number[scene]) << scene;
}

TEST(Basic5Tables, SelectorAndProblemsFollowTheRowForms) {
    const auto selector = SceneText::number[13];
    // In the problem scene the board table holds a selector, which says when each of the five
    // problems is up; their rows are in wenti.
    ASSERT_TRUE(selector && selector->isSelector());
    // Six bounds enclose five intervals, and the types number the problems from 0: problem 2 is up
    // from 1518 to 2721.
    EXPECT_EQ(selector->frame, (std::vector<int>{35, 1518, 2721, 4130, 5570, 6814}));
    EXPECT_EQ(selector->type, (std::vector<int>{0, 1, 2, 3, 4}));
    ASSERT_EQ(SceneText::wenti.size(), 5u);
    // Per problem the kinds of terms 2 to 5: d direct, f five-bead, c carry, b borrow.
    const char* forms[] = {"cdbc", "dcbc", "cdbc", "ccbc", "fcdb"};
    const auto& cues = SceneText::text[13];
    for (int p = 0; p < 5; ++p) {
        const auto& problem = *SceneText::wenti[p];
        EXPECT_EQ(problem.title, "문제");
        EXPECT_EQ(problem.num, std::to_string(p + 1));
        EXPECT_EQ(problem.type, (std::vector<int>{-1, 0, 1, 2, 3, 4, 5, -1}));
        ASSERT_EQ(problem.frame.size(), 8u);
        EXPECT_EQ(problem.frame.front(), selector->frame[p]);
        // Problem 1 ends at 1418, a hundred frames before the next begins. The others end on the
        // very bound where the selector moves on.
        EXPECT_EQ(problem.frame.back(), p == 0 ? 1418 : selector->frame[p + 1]);
        // The opening bounds of problems 1 and 2 are left out of the cue check; from problem 3 on
        // all eight must be subtitle cues.
        for (std::size_t i = (p < 2 ? 1 : 0); i < 8; ++i) {
            EXPECT_NE(std::find(cues.begin(), cues.end(), problem.frame[i]), cues.end()) << "problem " << p + 1 << " bound " << i;
        }
        long long total = 0;
        int negatives = 0;
        for (int t = 0; t < 5; ++t) {
            const long long term = std::stoll((*problem.text)[t]);
            // Asserted because the kinds below suppose single-digit terms, and a zero term would
            // have no press at all.
            ASSERT_TRUE(term != 0 && term > -10 && term < 10) << (*problem.text)[t];
            if (t > 0) {
                // The kind depends on the units before the term. In problem 1, 9 + 4 passes ten,
                // so the second term is 'c'. A negative term that needs no borrow becomes '?',
                // which matches no form and fails.
                const long long units = total % 10;
                const char kind = term < 0 ? (units < -term ? 'b' : '?')
                                  : units + term >= 10 ? 'c'
                                  : (units < 5 && units + term >= 5 && term < 5) ? 'f'
                                                                                 : 'd';
                EXPECT_EQ(kind, forms[p][t - 1]) << "problem " << p + 1 << " term " << t + 1;
            } else {
                // The first term goes onto a cleared abacus, so it cannot be one that takes away.
                EXPECT_GT(term, 0);
            }
            negatives += term < 0;
            total += term;
        }
        // Agrees with the forms, each of which holds a single 'b'.
        EXPECT_EQ(negatives, 1);
        EXPECT_EQ((*problem.text)[5], std::to_string(total));
        EXPECT_EQ(total >= 10, p < 4) << "two-digit results but the last";
    }
}

TEST(Basic5Tables, AbacusListsOfTheWorkedExamples) {
    // Scene 3: no "n", no "i", on the abacus as the segment creates it.
    const auto& three = *SceneText::zupan[3];
    // Each press "z" is followed by its "+", which states the value reached; "h" stands apart from
    // these pairs.
    EXPECT_EQ(letters(three), (std::vector<std::string>{"h", "z", "+", "h", "z", "+", "z", "+", "h"}));
    EXPECT_EQ(three.frame.front(), 18);
    EXPECT_EQ(three.frame.back(), 2000);
    EXPECT_EQ(three.num.size(), 5u);
    // Indexed by scene number. The four leading zeros fill slots 0 to 3 and are not read, since
    // the loop begins at scene 4.
    const int lastHand[] = {0, 0, 0, 0, 1441, 1740, 1625, 1640, 1653, 1718, 1610, 1644, 1725};
    for (int scene = 4; scene <= 12; ++scene) {
        const int k = scene == 4 ? 1 : scene - 3;
        const auto& list = *SceneText::zupan[scene];
        EXPECT_EQ(letters(list), (std::vector<std::string>{"n", "i", "z", "+", "h", "z", "+", "z", "+", "h"})) << scene;
        // Scenes 4 and 5 both open with 9, left by 10 - 1. Scene 6 opens with 11 - 3 = 8, the
        // result of scene 5's 10 - 2.
        EXPECT_EQ(list.data[0].value, scene <= 5 ? 9 : 11 - (scene - 3)) << "the previous scene's result, " << scene;
        EXPECT_EQ(list.frame[0], 1);
        // The earlier result stands from frame 1 until the "i" at frame 50 clears it for the new
        // example.
        EXPECT_EQ(list.frame[1], 50);
        EXPECT_EQ(list.data[2].value, 10);
        EXPECT_EQ(list.data[5].value, -10);
        // The three presses are a borrow in full: +10, -10, then 10 - k. With k = 4 the abacus
        // goes 10, 0, 6.
        EXPECT_EQ(list.data[7].value, 10 - k);
        EXPECT_EQ(list.frame.back(), lastHand[scene]) << scene;
        EXPECT_EQ(list.num.size(), 6u) << scene;
    }
    for (int scene : {1, 2, 14}) EXPECT_FALSE(SceneText::zupan[scene]) << scene;
}

TEST(Basic5Tables, EveryListReplaysThroughThePlannerWithinZeroTo29) {
    std::vector<std::pair<std::string, std::shared_ptr<SceneZupanData>>> lists;
    for (int scene = 3; scene <= 13; ++scene) lists.push_back({"scene " + std::to_string(scene), SceneText::zupan[scene]});
    // The other build's problem list joins the same check, so either bead order must replay
    // without a fault.
    lists.push_back({"scene 13, complement-first", complementFirstCues()});
    for (const auto& [name, list] : lists) {
        ASSERT_TRUE(list) << name;
        const auto faults = lessonbuild::checkCueList(name, *list, 6814);
        // The streamed part is evaluated only when the expectation fails, so front() is never
        // called on an empty list.
        EXPECT_TRUE(faults.empty()) << faults.front();
        for (const auto& cue : list->data) {
            // These two letters hold a value the abacus shows. A "z" holds a signed step such as
            // -5, so the range does not apply to it.
            if (cue.letter == "+" || cue.letter == "n") {
                EXPECT_TRUE(*cue.value >= 0 && *cue.value <= 29) << name;
            }
        }
    }
}

// The ten-first list, and the complement-first list as the Part derives it from it.
TEST(Basic5Tables, ProblemListsDifferOnlyAsTheBuildsDo) {
    const auto& ten = *SceneText::zupan[13];
    const auto comp = complementFirstCues();
    ASSERT_TRUE(comp);
    // 1 + 5 + 46 + 46 + 5 = 103. The complement-first list lacks just the opening "n", which makes
    // 102.
    EXPECT_EQ(ten.data.size(), 103u);
    EXPECT_EQ(comp->data.size(), 102u);
    EXPECT_EQ(lessontables::letters(ten), (std::map<std::string, int>{{"n", 1}, {"i", 5}, {"z", 46}, {"+", 46}, {"h", 5}}));
    EXPECT_EQ(lessontables::letters(*comp), (std::map<std::string, int>{{"i", 5}, {"z", 46}, {"+", 46}, {"h", 5}}));
    EXPECT_EQ(ten.num.size(), 53u);
    EXPECT_EQ(comp->num.size(), 53u);
    EXPECT_EQ(ten.data[0].letter, "n");
    EXPECT_EQ(ten.data[0].value, 0);
    EXPECT_EQ(ten.frame[0], 1);
    EXPECT_EQ(ten.frame.back(), 6612);
    EXPECT_EQ(comp->frame.back(), 6612);

    // Letters and frames are parallel lists, so the index of a matching cue also finds its frame.
    auto framesOf = [](const SceneZupanData& list, const char* letter) {
        std::vector<int> out;
        for (std::size_t i = 0; i < list.data.size(); ++i) {
            if (list.data[i].letter == letter) out.push_back(list.frame[i]);
        }
        return out;
    };
    EXPECT_EQ(framesOf(ten, "i"), (std::vector<int>{35, 1448, 2751, 4160, 5600}));
    EXPECT_EQ(framesOf(*comp, "i"), (std::vector<int>{70, 1551, 2875, 4271, 5725}));
    EXPECT_EQ(framesOf(ten, "h"), (std::vector<int>{1180, 2525, 3905, 5379, 6612}));
    EXPECT_EQ(framesOf(*comp, "h"), (std::vector<int>{1160, 2525, 3885, 5379, 6612}));

    // Walk both lists problem by problem, term by term, against the Part's press rules.
    std::size_t a = 1, b = 0;  // past the ten-first "n"
    int steps[5] = {};
    int carries = 0;
    for (int p = 0; p < 5; ++p) {
        ASSERT_EQ(ten.data[a].letter, "i");
        ASSERT_EQ(comp->data[b].letter, "i");
        ++a, ++b;
        // The running total starts again at 0 with each problem, as the "i" just passed clears the
        // abacus.
        long long total = 0;
        for (int t = 0; t < 5; ++t) {
            const long long term = std::stoll((*SceneText::wenti[p]->text)[t]);
            const auto tenSteps = stepsOf(total, term, true), compSteps = stepsOf(total, term, false);
            // The same condition that stepsOf uses for a carry; it decides below whether the two
            // lists may differ in their frames.
            const bool carry = term > 0 && total % 10 + term >= 10;
            carries += carry;
            steps[p] += static_cast<int>(tenSteps.size());
            std::vector<std::pair<int, int>> tenPairs, compPairs;
            for (long long v : tenSteps) {
                ASSERT_EQ(ten.data[a].letter, "z");
                EXPECT_EQ(*ten.data[a].value, v) << "problem " << p + 1 << " term " << t + 1;
                // A press and its "+" are kept as one pair of frames, and the cursor then moves
                // past both.
                tenPairs.push_back({ten.frame[a], ten.frame[a + 1]});
                a += 2;
            }
            for (long long v : compSteps) {
                ASSERT_EQ(comp->data[b].letter, "z");
                EXPECT_EQ(*comp->data[b].value, v) << "problem " << p + 1 << " term " << t + 1;
                compPairs.push_back({comp->frame[b], comp->frame[b + 1]});
                b += 2;
            }
            // Without a carry, or with a carry of two presses (adding 9 or 5), both builds use
            // identical frames. In the carry only the values change places.
            if (!carry || tenPairs.size() == 2) {
                EXPECT_EQ(tenPairs, compPairs) << "the same frames, problem " << p + 1 << " term " << t + 1;
            } else {
                // A carry of three presses cannot just swap values, because the ten comes second
                // in one order of timing and last in the other. The complement-first build fits
                // its second press between the ten-first build's first two pairs: for 4 on 9, 439
                // to 453 lies between 421 and 475.
                EXPECT_EQ(compPairs[0], tenPairs[0]);
                EXPECT_EQ(compPairs[2], tenPairs[1]) << "the ten at the second pair's frames";
                EXPECT_GT(compPairs[1].first, tenPairs[0].second);
                EXPECT_LT(compPairs[1].second, tenPairs[1].first);
            }
            total += term;
        }
        ASSERT_EQ(ten.data[a].letter, "h");
        ASSERT_EQ(comp->data[b].letter, "h");
        ++a, ++b;
    }
    // Both cursors must end exactly at the end, which shows that neither list has entries the
    // problems do not explain.
    EXPECT_EQ(a, ten.data.size());
    EXPECT_EQ(b, comp->data.size());
    // The forms hold 2, 2, 2, 3 and 1 carries, ten in all.
    EXPECT_EQ(carries, 10);
    // These sum to 46, the number of "z" cues in either list.
    EXPECT_EQ(std::vector<int>(steps, steps + 5), (std::vector<int>{10, 9, 10, 9, 8}));

    // The Part's example: 4 added to 9 in problem 1.
    auto at = [](const SceneZupanData& list, std::size_t i) {
        return std::make_tuple(list.frame[i], list.data[i].letter, *list.data[i].value);
    };
    // The complement-first list has no "n", so the same carry begins at t - 1 there. The values go
    // 9, 19, 18, 13 in one build and 9, 8, 3, 13 in the other.
    const std::size_t t = 4;  // n, i, z 9, + 9, then the carry
    EXPECT_EQ(at(ten, t), std::make_tuple(405, std::string("z"), 10LL));
    EXPECT_EQ(at(ten, t + 1), std::make_tuple(421, std::string("+"), 19LL));
    EXPECT_EQ(at(ten, t + 2), std::make_tuple(475, std::string("z"), -1LL));
    EXPECT_EQ(at(ten, t + 3), std::make_tuple(497, std::string("+"), 18LL));
    EXPECT_EQ(at(ten, t + 4), std::make_tuple(507, std::string("z"), -5LL));
    EXPECT_EQ(at(ten, t + 5), std::make_tuple(517, std::string("+"), 13LL));
    EXPECT_EQ(at(*comp, t - 1), std::make_tuple(405, std::string("z"), -1LL));
    EXPECT_EQ(at(*comp, t), std::make_tuple(421, std::string("+"), 8LL));
    EXPECT_EQ(at(*comp, t + 1), std::make_tuple(439, std::string("z"), -5LL));
    EXPECT_EQ(at(*comp, t + 2), std::make_tuple(453, std::string("+"), 3LL));
    EXPECT_EQ(at(*comp, t + 3), std::make_tuple(475, std::string("z"), 10LL));
    EXPECT_EQ(at(*comp, t + 4), std::make_tuple(497, std::string("+"), 13LL));
}

// The builds differ in the problem scene's bead order alone.
TEST(Basic5Tables, BuildsShareAllButTheProblemList) {
    const BuildTables comp = otherBuild();
    EXPECT_EQ(comp.text, SceneText::text);
    ASSERT_EQ(comp.number.size(), SceneText::number.size());
    for (std::size_t k = 0; k < comp.number.size(); ++k) {
        // Negating both pointers compares only whether a board is present. As an assert it also
        // guards the access to both boards below.
        ASSERT_EQ(!comp.number[k], !SceneText::number[k]) << k;
        if (comp.number[k]) {
            EXPECT_EQ(comp.number[k]->frame, SceneText::number[k]->frame) << k;
        }
    }
    ASSERT_EQ(comp.zupan.size(), SceneText::zupan.size());
    for (std::size_t k = 0; k < comp.zupan.size(); ++k) {
        // The problem list is the one permitted difference; scenes with no abacus list have
        // nothing to compare.
        if (k == 13 || !comp.zupan[k]) continue;
        EXPECT_EQ(comp.zupan[k]->frame, SceneText::zupan[k]->frame) << k;
        EXPECT_EQ(lessontables::letters(*comp.zupan[k]), lessontables::letters(*SceneText::zupan[k])) << k;
    }
}

TEST(Basic5Segments, SevenConfigurationsWithTheirFrameActions) {
    struct Case {
        int segment;
        bool face, abacus, hands;
        std::vector<Skip> skips;
        std::vector<std::string> others;  // frame actions but skips, as "kind@frame"
    } cases[] = {
        {1, true, false, false, {{963, 1025}}, {"eyeHold@12", "eyePlay@41"}},
        {2, true, false, false, {}, {}},
        {3, true, true, false, {{851, 945}, {1220, 1280}, {2005, 2120}}, {}},
        {4, false, true, true, {{1233, 1330}, {1728, 1770}}, {}},
        {5, false, true, true, {{221, 231}}, {}},
        {6, false, true, true, {{1033, 1090}}, {}},
        {7, false, true, true, {}, {}},
        {12, false, true, true, {}, {}},
        {13, false, true, false,
         {{1199, 1263}, {1415, 1514}, {2545, 2582}, {2710, 2827}, {3911, 3973}, {4127, 4232}, {5570, 5687}, {6635, 6667}},
         {}},
        {14, true, false, false, {}, {"endStop@1072"}},
    };
    for (const auto& c : cases) {
        const auto d = lessontest::description(segmentPath(c.segment));
        EXPECT_EQ(d["frames"].get<int>(), kFrames[c.segment - 1]);
        // A group that is not on the stage reads as false from the map, so absent groups need no
        // entry of their own.
        std::map<std::string, bool> groups;
        bool hands = false;
        for (const auto& entry : d["stage"]) {
            if (entry.contains("group")) groups[entry["group"].get<std::string>()] = true;
            // The placed hand stands in the shared art's steadying-hand group.
            if (entry.value("group", "") == "steadyHand") hands = true;
        }
        EXPECT_EQ(groups["teacher"], c.face) << c.segment;
        // The abacus and its target count only together: where an abacus is expected, the lack of
        // either fails.
        EXPECT_EQ(groups["abacus"] && groups["target"], c.abacus) << c.segment;
        EXPECT_EQ(hands, c.hands) << c.segment;
        EXPECT_EQ(groups["subtitles"] && groups["balloon"], true) << c.segment;
        EXPECT_EQ(groups["board"], c.segment != 2) << c.segment;
        const auto skips = lessontest::skipsOf(d);
        // Asserted, since the loop indexes both lists by the same i.
        ASSERT_EQ(skips.size(), c.skips.size()) << c.segment;
        for (std::size_t i = 0; i < skips.size(); ++i) {
            EXPECT_EQ(skips[i].from, c.skips[i].from);
            EXPECT_EQ(skips[i].to, c.skips[i].to);
        }
        std::vector<std::string> others;
        // A description without actions yields an empty array instead of an error, as the segments
        // with neither skips nor eye actions need.
        for (const auto& a : d.value("actions", nlohmann::json::array())) {
            if (a["do"] != "skip") others.push_back(a["do"].get<std::string>() + "@" + std::to_string(a["frame"].get<int>()));
        }
        EXPECT_EQ(others, c.others) << c.segment;
    }
}

// What each skip of the problem segment passes over, in either build, and that a straight play
// runs every command once: the ten-first clears on the skips' landings, the complement-first
// ones 37 to 48 frames later.
TEST(Basic5Segments, ProblemSkipsMeetBothBuildsAsPlanned) {
    const auto skips = lessontest::skipsOf(lessontest::description(segmentPath(13)));
    const auto& cues = SceneText::text[13];
    const auto& selector = SceneText::number[13]->frame;
    // For each skip, how many subtitle cues, problem changes, result rows and ten-first commands
    // fall inside it, in the order of the skips.
    struct Case {
        int subtitles, selectorBounds, resultBounds, tenCommands;
    } expected[] = {{0, 0, 0, 0}, {1, 0, 0, 1}, {1, 0, 1, 0}, {1, 1, 0, 1}, {0, 0, 0, 0}, {1, 1, 0, 1}, {0, 0, 0, 1}, {0, 0, 0, 0}};
    ASSERT_EQ(skips.size(), 8u);
    const auto comp = complementFirstCues();
    for (std::size_t s = 0; s < skips.size(); ++s) {
        // A bound counts only when it lies inside the skip. The second skip, 1415 to 1514, passes
        // the "i" at 1448 and is expected to pass one ten-first command.
        EXPECT_EQ(static_cast<int>(lessontest::passedOver(cues, skips[s]).size()), expected[s].subtitles) << s;
        EXPECT_EQ(static_cast<int>(lessontest::passedOver(selector, skips[s]).size()), expected[s].selectorBounds) << s;
        int results = 0;
        // Bound 6 has type 5, the result row. Both comparisons are strict, so a bound on either
        // end of the skip is not passed over.
        for (const auto& problem : SceneText::wenti) results += problem->frame[6] > skips[s].from && problem->frame[6] < skips[s].to;
        EXPECT_EQ(results, expected[s].resultBounds) << s;
        EXPECT_EQ(static_cast<int>(lessontest::passedOver(SceneText::zupan[13]->frame, skips[s]).size()), expected[s].tenCommands) << s;
        // A complement-first command inside a skip would come late, on the landing frame, so none
        // may be there.
        EXPECT_TRUE(lessontest::passedOver(comp->frame, skips[s]).empty()) << s;
    }
    // The frames a viewer really sees from start to end, with the insides of the skips left out.
    // Both lists are replayed over this one sequence.
    const auto played = lessontest::playedFrames(6814, skips);
    for (const auto* list : {SceneText::zupan[13].get(), comp.get()}) {
        auto runs = lessontest::entered(list->frame, played, true);
        // Before its first command's frame the list's last command is in force.
        if (list->frame.front() > 1) runs.erase(runs.begin());
        ASSERT_EQ(runs.size(), list->frame.size()) << "every command once";
        // The i-th change must be to command i, so the order is checked along with the count.
        for (std::size_t i = 0; i < runs.size(); ++i) EXPECT_EQ(runs[i].first, static_cast<int>(i));
    }
    std::vector<int> tenClears, compClears;
    for (const auto& [i, frame] : lessontest::entered(SceneText::zupan[13]->frame, played, true)) {
        if (SceneText::zupan[13]->data[i].letter == "i" && frame > 1) tenClears.push_back(frame);
    }
    // Apart from the first, these are the landing frames: the "i" at 1448 lies inside the skip to
    // 1514 and takes effect there.
    EXPECT_EQ(tenClears, (std::vector<int>{35, 1514, 2827, 4232, 5687}));
    for (const auto& [i, frame] : lessontest::entered(comp->frame, played, true)) {
        if (comp->data[i].letter == "i" && frame > 1) compClears.push_back(frame);
    }
    // No clear is moved by a skip, so these are the frames written in the list itself.
    EXPECT_EQ(compClears, (std::vector<int>{70, 1551, 2875, 4271, 5725}));
    // Problems 3 and 4 come on the board as their skips land.
    const auto boards = lessontest::entered(selector, played, false);
    // The selector changes to problem 3 at 2721, inside the skip from 2710 to 2827, so the change
    // is first seen at 2827.
    EXPECT_EQ(boards[2].second, 2827);
    EXPECT_EQ(boards[3].second, 4232);
}

TEST(Basic5Segments, GreetingAndDemonstrationSkipsPassNothingThatShows) {
    // The greeting's skip passes the cue of its last line, which shows on landing.
    EXPECT_EQ(lessontest::passedOver(SceneText::text[1], {963, 1025}), (std::vector<int>{970}));
    // The demonstration's skips start where a line begins (or after the last command) and land in
    // the same line, board interval and command.
    const auto& cues = SceneText::text[3];
    const auto& board = SceneText::number[3]->frame;
    const auto& list = SceneText::zupan[3]->frame;
    // Being in the same interval before and after the jump means that neither line, board nor
    // command changes across it.
    for (Skip s : {Skip{851, 945}, Skip{1220, 1280}, Skip{2005, 2120}}) {
        EXPECT_EQ(lessontest::intervalAt(cues, s.from, false), lessontest::intervalAt(cues, s.to, false)) << s.from;
        EXPECT_EQ(lessontest::intervalAt(board, s.from, false), lessontest::intervalAt(board, s.to, false)) << s.from;
        // The abacus lists pass true because before their first command the last one counts as in
        // force; subtitles and boards pass false.
        EXPECT_EQ(lessontest::intervalAt(list, s.from, true), lessontest::intervalAt(list, s.to, true)) << s.from;
    }
    EXPECT_NE(std::find(cues.begin(), cues.end(), 851), cues.end());
    EXPECT_NE(std::find(cues.begin(), cues.end(), 1220), cues.end());
    // Interval 3 starts at the bound with type 5, the row that holds 10 - 1 = 9.
    EXPECT_EQ(lessontest::intervalAt(board, 2005, false), 3) << "the difference shows";
    // The last command comes at frame 2000, five frames before this skip begins, so the jump
    // cannot cut off a bead move.
    EXPECT_EQ(lessontest::intervalAt(list, 2005, true), static_cast<int>(list.size()) - 1) << "the last command has run";
}

}  // namespace
