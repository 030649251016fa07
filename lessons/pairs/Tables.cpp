// The pairs lesson's cue tables. Written by tools/lesson/lessonplan.py from lesson.txt;
// change the plan and run it again, not this file.
#include "src/SceneText.h"

namespace {
using Rows = std::array<std::string, 6>;
}  // namespace

// The outer index is the scene's number: row 0 stays empty so that scene "1" finds its cues in row
// 1. Each filled row rises strictly from left to right.
std::vector<std::vector<int>> SceneText::text = {
    {},
    {9, 138, 248, 359, 475, 592, 697, 801, 882, 968, 1067},
    {5, 154, 314, 432, 561, 700, 859, 977, 1116, 1214, 1373, 1523, 1672, 1873},
    {10, 194, 349, 476, 603, 711, 866, 993, 1148, 1304, 1431, 1595, 1751, 1878, 2033, 2188, 2315, 2442, 2578, 2715, 2842, 2978, 3115, 3251, 3387, 3524, 3679},
    {9, 159, 329, 510, 691, 851, 959, 1088},
};

// Null slots, one for each row of text, so an index valid there is in range here but yields no
// object.
std::vector<std::shared_ptr<SceneTextData>> SceneText::number = {
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
};

std::vector<std::shared_ptr<SceneTextData>> SceneText::wenti = {
};

std::vector<std::shared_ptr<SceneZupanData>> SceneText::zupan = {
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
};

// The number in each entry equals the last cue of the matching text row: 1067 for "1" ends row 1,
// 1873 for "2" ends row 2.
std::optional<std::vector<SceneEntry>> SceneText::sceneList = std::vector<SceneEntry>{
    {"1", 1067, "짝과 보수에 대한 설명"},
    {"2", 1873, "5에 대한 짝 1 + 4, 2 + 3"},
    {"3", 3679, "10에 대한 보수"},
    {"4", 1088, "짝과 보수 마지막 인사말."},
};
