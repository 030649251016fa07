/*
 * Checks SceneText's lookups by scene number against small tables defined here, which fill its
 * static members, so the expectations below depend on the entries' positions. The first test
 * stands apart: it builds a SceneZupanData from its own frames and commands and checks the
 * checkpoints derived from them.
 */
#include "src/SceneText.h"

#include <gtest/gtest.h>

// A small lesson table: two scenes, the second with a board and an abacus list.
std::vector<std::vector<int>> SceneText::text = {{}, {5, 93}, {1, 40, 80}};
std::vector<std::shared_ptr<SceneTextData>> SceneText::number = {
    nullptr, nullptr,
    std::make_shared<SceneTextData>("", "", std::array<std::string, 6>{"", "", "", "1", "9", "10"},
                                    std::vector<int>{-1, 3, 4, 5, -1},
                                    std::vector<int>{5, 267, 510, 1930, 2202})};
// Left empty, so wentiAt(0) and zupanAt(2) below ask a table that has no entries.
std::vector<std::shared_ptr<SceneTextData>> SceneText::wenti = {};
std::vector<std::shared_ptr<SceneZupanData>> SceneText::zupan = {};
std::optional<std::vector<SceneEntry>> SceneText::sceneList =
    std::vector<SceneEntry>{{"1", 100, "인사말 안녕하세요?"}, {"2", 250, "문제"}};

// For n, z, +, h the checkpoints are 0 (start), 2 (the +) and 3 (last). Duplicates stay: in h, z,
// + position 2 both ends a press and comes last, giving 0, 2, 2.
TEST(SceneZupanData, CheckpointsAreTheStartEveryPressEndAndClearAndTheLastCommand) {
    struct Case {
        std::vector<ZupanCue> data;
        std::vector<int> num;
    } cases[] = {
        {{{"n", 10}, {"z", 1}, {"+", 11}, {"h", {}}}, {0, 2, 3}},
        {{{"h", {}}, {"z", 1}, {"+", 1}}, {0, 2, 2}},
        {{{"i", {}}, {"h", {}}}, {0, 0, 1}},
    };
    for (const auto& c : cases) {
        std::vector<int> frames(c.data.size());
        for (size_t i = 0; i < frames.size(); ++i) frames[i] = static_cast<int>(i) * 10 + 1;
        SceneZupanData list(frames, c.data);
        EXPECT_EQ(list.num, c.num);
        EXPECT_EQ(list.index, -1);
    }
}

TEST(SceneText, OnlySceneOneGetsTheSceneListWithItsTotal) {
    auto list = SceneText::datas("1");
    ASSERT_TRUE(list.has_value());
    EXPECT_EQ(list->totalFrames, 350);
    ASSERT_EQ(list->scenes.size(), 2u);
    EXPECT_EQ(list->scenes[0].help, "인사말 안녕하세요?");
    EXPECT_FALSE(SceneText::datas("2").has_value());
}

TEST(SceneText, ReadsPastTheEndAreEmpty) {
    // Entry 0 exists but is empty, while 99 lies past the end; both must return a pointer that can
    // be dereferenced.
    EXPECT_TRUE(SceneText::textAt(0)->empty());
    EXPECT_TRUE(SceneText::textAt(99)->empty());
    EXPECT_EQ(SceneText::numberAt(1), nullptr);
    EXPECT_NE(SceneText::numberAt(2), nullptr);
    EXPECT_EQ(SceneText::numberAt(99), nullptr);
    EXPECT_EQ(SceneText::zupanAt(2), nullptr);
    EXPECT_EQ(SceneText::wentiAt(0), nullptr);
}
