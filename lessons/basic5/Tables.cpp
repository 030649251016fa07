// The basic-5 lesson's cue tables, shared by its two builds; each build gives the problem
// scene's abacus list (problemCues) in its own bead order. Written by make_lesson.py.
#include "lessons/basic5/ProblemCues.h"
#include "src/SceneText.h"

namespace {
using Rows = std::array<std::string, 6>;
}

// Subtitle cue frames. The row number is the scene number, so row 0 is empty and rows 1 to 14 are
// the scenes; number and zupan below are numbered the same way, and a scene put in or taken out
// has to move in all three. Each row rises, and for scenes 2 to 13 its last value is also the
// scene's frame in sceneList, such as 2560 for scene 2. Scenes 1 and 14 stop just short of theirs,
// at 1190 of 1191 and 1060 of 1073.
std::vector<std::vector<int>> SceneText::text = {
    {},
    {5, 122, 260, 405, 564, 709, 833, 970, 1190},
    {5, 248, 471, 664, 877, 1080, 1293, 1495, 1718, 1921, 2144, 2388, 2560},
    {5, 195, 366, 509, 699, 851, 1082, 1220, 1579, 1880, 2160, 2378},
    {5, 169, 325, 444, 617, 809, 964, 1120, 1371, 1548, 1834},
    {5, 221, 422, 578, 806, 1058, 1262, 1466, 1670, 1858, 2099},
    {5, 198, 381, 521, 725, 951, 1190, 1372, 1555, 1728, 1950},
    {5, 209, 391, 538, 753, 992, 1184, 1377, 1570, 1746, 1973},
    {5, 211, 394, 542, 760, 1000, 1194, 1389, 1583, 1749, 1980},
    {5, 218, 419, 572, 797, 1045, 1246, 1447, 1648, 1810, 2035},
    {5, 204, 392, 535, 745, 977, 1165, 1352, 1540, 1700, 1906},
    {5, 208, 400, 547, 761, 998, 1190, 1382, 1574, 1724, 1932},
    {5, 220, 412, 567, 794, 1045, 1248, 1452, 1655, 1815, 2020, 2248},
    {5, 206, 340, 542, 696, 898, 1100, 1418, 1590, 1725, 1837, 2074, 2310, 2560, 2721, 2905, 3026, 3237, 3398, 3609, 3820, 4130, 4300, 4425, 4644, 4862, 5081, 5300, 5570, 5760, 5873, 6071, 6268, 6362, 6560, 6814},
    {5, 181, 357, 525, 676, 836, 1004, 1060},
};

// Boards by scene, null where there is none. Positions and frames pair up: in scene 5, cell 3
// ("10") goes with frame 422, cell 4 ("-2") with 806 and cell 5 ("8") with 1670, while the -1 at
// either end points at no cell. Frames after the first also stand in the scene's text row, so new
// timing changes both. Scene 13 has no cells: its 0 to 4 are positions in wenti, paired with the
// problems' first frames, and the sixth frame, 6814, is where the last problem ends.
std::vector<std::shared_ptr<SceneTextData>> SceneText::number = {
    nullptr,
    nullptr,
    nullptr,
    std::make_shared<SceneTextData>("", "", Rows{"", "", "", "10", "-1", "9"}, std::vector<int>{-1, 3, 4, 5, -1}, std::vector<int>{5, 366, 699, 1880, 2378}),
    std::make_shared<SceneTextData>("", "", Rows{"", "", "", "10", "-1", "9"}, std::vector<int>{-1, 3, 4, 5, -1}, std::vector<int>{5, 325, 617, 1371, 1834}),
    std::make_shared<SceneTextData>("", "", Rows{"", "", "", "10", "-2", "8"}, std::vector<int>{-1, 3, 4, 5, -1}, std::vector<int>{5, 422, 806, 1670, 2099}),
    std::make_shared<SceneTextData>("", "", Rows{"", "", "", "10", "-3", "7"}, std::vector<int>{-1, 3, 4, 5, -1}, std::vector<int>{5, 381, 725, 1555, 1950}),
    std::make_shared<SceneTextData>("", "", Rows{"", "", "", "10", "-4", "6"}, std::vector<int>{-1, 3, 4, 5, -1}, std::vector<int>{8, 391, 753, 1570, 1973}),
    std::make_shared<SceneTextData>("", "", Rows{"", "", "", "10", "-5", "5"}, std::vector<int>{-1, 3, 4, 5, -1}, std::vector<int>{2, 394, 760, 1583, 1980}),
    std::make_shared<SceneTextData>("", "", Rows{"", "", "", "10", "-6", "4"}, std::vector<int>{-1, 3, 4, 5, -1}, std::vector<int>{2, 419, 797, 1648, 2035}),
    std::make_shared<SceneTextData>("", "", Rows{"", "", "", "10", "-7", "3"}, std::vector<int>{-1, 3, 4, 5, -1}, std::vector<int>{5, 392, 745, 1540, 1906}),
    std::make_shared<SceneTextData>("", "", Rows{"", "", "", "10", "-8", "2"}, std::vector<int>{-1, 3, 4, 5, -1}, std::vector<int>{5, 400, 761, 1574, 1932}),
    std::make_shared<SceneTextData>("", "", Rows{"", "", "", "10", "-9", "1"}, std::vector<int>{-1, 3, 4, 5, -1}, std::vector<int>{5, 412, 794, 1655, 2248}),
    std::make_shared<SceneTextData>("", "", std::nullopt, std::vector<int>{0, 1, 2, 3, 4}, std::vector<int>{35, 1518, 2721, 4130, 5570, 6814}),
    nullptr,
};

// The problems of scene 13: five terms, then the answer, as in 9 + 4 + 5 - 9 + 3 = 12. Nothing
// here computes the answer, so a changed term needs a new last cell. In problem 1 the first -1
// goes with frame 35, cell 0 with 206, cell 5 with 1100 and the closing -1 with 1418. The frames
// after the first in each problem are repeated in text row 13 and have to change together with it.
std::vector<std::shared_ptr<SceneTextData>> SceneText::wenti = {
    std::make_shared<SceneTextData>("문제", "1", Rows{"9", "4", "5", "-9", "3", "12"}, std::vector<int>{-1, 0, 1, 2, 3, 4, 5, -1}, std::vector<int>{35, 206, 340, 542, 696, 898, 1100, 1418}),
    std::make_shared<SceneTextData>("문제", "2", Rows{"7", "2", "5", "-5", "4", "13"}, std::vector<int>{-1, 0, 1, 2, 3, 4, 5, -1}, std::vector<int>{1518, 1590, 1725, 1837, 2074, 2310, 2560, 2721}),
    std::make_shared<SceneTextData>("문제", "3", Rows{"8", "3", "5", "-7", "2", "11"}, std::vector<int>{-1, 0, 1, 2, 3, 4, 5, -1}, std::vector<int>{2721, 2905, 3026, 3237, 3398, 3609, 3820, 4130}),
    std::make_shared<SceneTextData>("문제", "4", Rows{"6", "9", "5", "-8", "9", "21"}, std::vector<int>{-1, 0, 1, 2, 3, 4, 5, -1}, std::vector<int>{4130, 4300, 4425, 4644, 4862, 5081, 5300, 5570}),
    std::make_shared<SceneTextData>("문제", "5", Rows{"2", "4", "9", "3", "-9", "9"}, std::vector<int>{-1, 0, 1, 2, 3, 4, 5, -1}, std::vector<int>{5570, 5760, 5873, 6071, 6268, 6362, 6560, 6814}),
};

// Abacus cues by scene; a frame belongs to the cue at the same position, so both lists must be
// equally long. Each "+" value is the running sum of the "z" values: in scene 5, 10, then -10 for
// 0, then 8 for 8, which works 10 - 2 by taking off ten and giving back 8. Scenes 4 to 12 open
// with the previous scene's result, as scene 6 does with 8. problemCues runs during static
// initialisation, so it cannot count on objects of other source files being ready.
std::vector<std::shared_ptr<SceneZupanData>> SceneText::zupan = {
    nullptr,
    nullptr,
    nullptr,
    std::make_shared<SceneZupanData>(
        std::vector<int>{18, 423, 460, 585, 1137, 1173, 1729, 1793, 2000},
        std::vector<ZupanCue>{{"h", {}}, {"z", 10}, {"+", 10}, {"h", {}}, {"z", -10}, {"+", 0}, {"z", 9}, {"+", 9}, {"h", {}}}),
    std::make_shared<SceneZupanData>(
        std::vector<int>{1, 50, 373, 404, 513, 871, 911, 1182, 1222, 1441},
        std::vector<ZupanCue>{{"n", 9}, {"i", {}}, {"z", 10}, {"+", 10}, {"h", {}}, {"z", -10}, {"+", 0}, {"z", 9}, {"+", 9}, {"h", {}}}),
    std::make_shared<SceneZupanData>(
        std::vector<int>{1, 50, 484, 525, 669, 1140, 1193, 1548, 1601, 1740},
        std::vector<ZupanCue>{{"n", 9}, {"i", {}}, {"z", 10}, {"+", 10}, {"h", {}}, {"z", -10}, {"+", 0}, {"z", 8}, {"+", 8}, {"h", {}}}),
    std::make_shared<SceneZupanData>(
        std::vector<int>{1, 50, 437, 473, 603, 1024, 1128, 1445, 1493, 1625},
        std::vector<ZupanCue>{{"n", 8}, {"i", {}}, {"z", 10}, {"+", 10}, {"h", {}}, {"z", -10}, {"+", 0}, {"z", 7}, {"+", 7}, {"h", {}}}),
    std::make_shared<SceneZupanData>(
        std::vector<int>{1, 50, 450, 488, 624, 1069, 1119, 1454, 1504, 1640},
        std::vector<ZupanCue>{{"n", 7}, {"i", {}}, {"z", 10}, {"+", 10}, {"h", {}}, {"z", -10}, {"+", 0}, {"z", 6}, {"+", 6}, {"h", {}}}),
    std::make_shared<SceneZupanData>(
        std::vector<int>{1, 50, 453, 492, 629, 1078, 1128, 1467, 1517, 1653},
        std::vector<ZupanCue>{{"n", 6}, {"i", {}}, {"z", 10}, {"+", 10}, {"h", {}}, {"z", -10}, {"+", 0}, {"z", 5}, {"+", 5}, {"h", {}}}),
    std::make_shared<SceneZupanData>(
        std::vector<int>{1, 50, 480, 520, 662, 1125, 1178, 1527, 1580, 1718},
        std::vector<ZupanCue>{{"n", 5}, {"i", {}}, {"z", 10}, {"+", 10}, {"h", {}}, {"z", -10}, {"+", 0}, {"z", 4}, {"+", 4}, {"h", {}}}),
    std::make_shared<SceneZupanData>(
        std::vector<int>{1, 50, 449, 486, 619, 1052, 1101, 1427, 1476, 1610},
        std::vector<ZupanCue>{{"n", 4}, {"i", {}}, {"z", 10}, {"+", 10}, {"h", {}}, {"z", -10}, {"+", 0}, {"z", 3}, {"+", 3}, {"h", {}}}),
    std::make_shared<SceneZupanData>(
        std::vector<int>{1, 50, 459, 497, 633, 1075, 1125, 1459, 1509, 1644},
        std::vector<ZupanCue>{{"n", 3}, {"i", {}}, {"z", 10}, {"+", 10}, {"h", {}}, {"z", -10}, {"+", 0}, {"z", 2}, {"+", 2}, {"h", {}}}),
    std::make_shared<SceneZupanData>(
        std::vector<int>{1, 50, 474, 514, 658, 1126, 1179, 1533, 1586, 1725},
        std::vector<ZupanCue>{{"n", 2}, {"i", {}}, {"z", 10}, {"+", 10}, {"h", {}}, {"z", -10}, {"+", 0}, {"z", 1}, {"+", 1}, {"h", {}}}),
    problemCues(),
    nullptr,
};

// This list starts at position 0 with scene 1, so a scene stands one place earlier than in text,
// number and zupan: scene 13 is element 12 here. Its frame 6814 is also the last value of text row
// 13, of that scene's board and of problem 5, so a new length has to be entered in all four.
std::optional<std::vector<SceneEntry>> SceneText::sceneList = std::vector<SceneEntry>{
    {"1", 1191, "인사말 안녕하세요?"},
    {"2", 2560, "10주를 이용하는 뺄셈"},
    {"3", 2378, "10주를 이용하는 뺄셈을 알아보겠습니다"},
    {"4", 1834, "10에서 1을 빼는 셈"},
    {"5", 2099, "10에서 2을 빼는 셈"},
    {"6", 1950, "10에서 3을 빼는 셈"},
    {"7", 1973, "10에서 4을 빼는 셈"},
    {"8", 1980, "10에서 5을 빼는 셈"},
    {"9", 2035, "10에서 6을 빼는 셈"},
    {"10", 1906, "10에서 7을 빼는 셈"},
    {"11", 1932, "10에서 8을 빼는 셈"},
    {"12", 2248, "10에서 9을 빼는 셈"},
    {"13", 6814, "10주를 이용하는 뺄셈 문제"},
    {"14", 1073, "기초 5단계 마지막 인사말."},
};
