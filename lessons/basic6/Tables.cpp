// The basic-6 lesson's cue tables: what both builds share (scenes 1, 11 and 12, the selector
// and the problems) around what each build gives (lessons/basic6/Build.h). Written by
// make_lesson.py.
#include "lessons/basic6/Build.h"
#include "src/SceneText.h"

namespace {
using Rows = std::array<std::string, 6>;

// Puts the scenes in order behind an empty element 0, so that the index is the scene number.
// twoToTen has to hold nine entries, since the last two scenes are simply appended: with eight,
// scene 11 would land at index 10.
template <class T>
std::vector<T> scenes(T one, std::vector<T> twoToTen, T eleven, T twelve) {
    std::vector<T> all{T{}, std::move(one)};
    for (auto& s : twoToTen) all.push_back(std::move(s));
    all.push_back(std::move(eleven));
    all.push_back(std::move(twelve));
    return all;
}
}  // namespace

// T is spelled out because the compiler cannot deduce it from a braced list. The basic6 functions
// run during static initialisation, so they cannot count on objects of other source files being
// ready.
std::vector<std::vector<int>> SceneText::text = scenes<std::vector<int>>(
    {5, 257, 530, 720, 885, 1013, 1118, 1260, 1420, 1545, 1942, 2292, 2592, 2930, 3115, 3270, 3399}, basic6::cues(), {5, 245, 407, 582, 875, 1104, 1395, 1660, 1810, 1956, 2210, 2441, 2695, 2986, 3260, 3400, 3563, 3849, 4237, 4505, 4742, 4975, 5100, 5239, 5481, 5759, 6001, 6290, 6478, 6590, 6731, 6978, 7224, 7471, 7790, 7974}, {5, 263, 499, 745, 917, 1034, 1168, 1297, 1407, 1545, 1730, 1910, 2147, 2327, 2478, 2588, 2789, 2980, 3180, 3341, 3552, 3692, 3833, 3904});

// In scene 11, 0 to 4 are positions in wenti; 5, 1660, 3260, 4975 and 6478 are the frames where
// those problems start, and 7974 is where the last one ends.
std::vector<std::shared_ptr<SceneTextData>> SceneText::number = scenes<std::shared_ptr<SceneTextData>>(
    nullptr, basic6::boards(), std::make_shared<SceneTextData>("", "", std::nullopt, std::vector<int>{0, 1, 2, 3, 4}, std::vector<int>{5, 1660, 3260, 4975, 6478, 7974}), nullptr);

// The sixth cell is the answer to the five before it, as in 8 + 3 - 6 + 2 + 7 = 14. Each problem
// starts on the frame where the one before it ends, and these frames also stand in text row 11.
std::vector<std::shared_ptr<SceneTextData>> SceneText::wenti = {
    std::make_shared<SceneTextData>("문제", "1", Rows{"2", "5", "6", "9", "-7", "15"}, std::vector<int>{-1, 0, 1, 2, 3, 4, 5, -1}, std::vector<int>{5, 245, 407, 582, 875, 1104, 1395, 1660}),
    std::make_shared<SceneTextData>("문제", "2", Rows{"9", "1", "4", "8", "-6", "16"}, std::vector<int>{-1, 0, 1, 2, 3, 4, 5, -1}, std::vector<int>{1660, 1810, 1956, 2210, 2441, 2695, 2986, 3260}),
    std::make_shared<SceneTextData>("문제", "3", Rows{"8", "3", "-6", "2", "7", "14"}, std::vector<int>{-1, 0, 1, 2, 3, 4, 5, -1}, std::vector<int>{3260, 3400, 3563, 3849, 4237, 4505, 4742, 4975}),
    std::make_shared<SceneTextData>("문제", "4", Rows{"7", "4", "-6", "6", "6", "17"}, std::vector<int>{-1, 0, 1, 2, 3, 4, 5, -1}, std::vector<int>{4975, 5100, 5239, 5481, 5759, 6001, 6290, 6478}),
    std::make_shared<SceneTextData>("문제", "5", Rows{"3", "2", "8", "9", "-6", "16"}, std::vector<int>{-1, 0, 1, 2, 3, 4, 5, -1}, std::vector<int>{6478, 6590, 6731, 6978, 7224, 7471, 7790, 7974}),
};

std::vector<std::shared_ptr<SceneZupanData>> SceneText::zupan = scenes<std::shared_ptr<SceneZupanData>>(
    nullptr, basic6::lists(), basic6::problemCues(), nullptr);

// frames() has to return at least twelve values, because the loop reads elements 0 to 11
// unchecked; element 0 belongs to scene "1".
std::optional<std::vector<SceneEntry>> SceneText::sceneList = [] {
    const std::vector<int> frames = basic6::frames();
    const char* help[] = {"인사말 안녕하세요?", "5에다 6을 더할때 5주에서...", "5에다 7을 더할때 5주에서...", "5에다 8을 더할때 5주에서...", "5에다 9을 더할때 5주에서...", "6,7,8,9를 뺄는 셈", "11에서 6를 뺄때 5를 이용해서...", "12에서 7를 뺄때 5를 이용해서...", "13에서 8를 뺄때 5를 이용해서...", "14에서 9를 뺄때 5를 이용해서...", "5주와 10주를 이용하는 덧셈 뺄셈 문제", "기초 6단계 마지막 인사말."};
    std::vector<SceneEntry> list;
    for (int k = 0; k < 12; ++k) list.push_back({std::to_string(k + 1), frames[k], help[k]});
    return std::optional<std::vector<SceneEntry>>(list);
}();
