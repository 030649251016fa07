#pragma once
// Checks every lesson's cue tables share: linked with one lesson's Tables.cpp, they compare the
// tables with the lesson's scene counts and with the subtitle lines of its segment descriptions.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "src/SceneText.h"
#include "tools/lesson/CueCheck.h"

namespace lessontables {

// What a Part fixes of one scene's subtitle cues.
struct SceneCues {
    int frames;
    int cues;
    int first;
    int last;  // the last cue; 0 for the scene's last frame
};

// The subtitle lines of segmentK.json in the first of the folders that has it.
inline std::vector<std::string> subtitleLines(const std::vector<std::string>& folders, unsigned k) {
    for (const auto& folder : folders) {
        std::ifstream in(folder + "/segment" + std::to_string(k) + ".json");
        if (in) return nlohmann::json::parse(in).value("subtitles", std::vector<std::string>{});
    }
    return {};
}

// The cue lists against the scene table: counts, first and last cue, ascending within the
// allowed spacing, one subtitle line per interval; the scene list; and the content check.
inline void expectCues(const std::string& lesson, const std::vector<std::string>& folders, const std::vector<SceneCues>& scenes,
                       int minSpacing, int maxSpacing) {
    ASSERT_EQ(SceneText::text.size(), scenes.size() + 1);
    EXPECT_TRUE(SceneText::text[0].empty());
    ASSERT_TRUE(SceneText::sceneList);
    ASSERT_EQ(SceneText::sceneList->size(), scenes.size());
    std::vector<int> frames;
    for (unsigned k = 1; k <= scenes.size(); ++k) {
        SCOPED_TRACE("scene " + std::to_string(k));
        const SceneCues& s = scenes[k - 1];
        const std::vector<int>& cues = SceneText::text[k];
        frames.push_back(s.frames);
        EXPECT_EQ((*SceneText::sceneList)[k - 1].numFrames, s.frames);
        ASSERT_EQ(static_cast<int>(cues.size()), s.cues);
        EXPECT_EQ(cues.front(), s.first);
        EXPECT_EQ(cues.back(), s.last ? s.last : s.frames);
        for (std::size_t i = 1; i < cues.size(); ++i) {
            EXPECT_GE(cues[i] - cues[i - 1], minSpacing) << "cue " << i + 1;
            EXPECT_LE(cues[i] - cues[i - 1], maxSpacing) << "cue " << i + 1;
        }
        EXPECT_EQ(subtitleLines(folders, k).size(), cues.size() - 1) << "one line per cue interval";
    }
    EXPECT_EQ(lessonbuild::checkLesson(lesson, frames), std::vector<std::string>{});
}

// A scene's problem selector and the five problems it picks: the selector marks 0 to 4 over six
// bounds from `first` to the scene's last cue; each problem, titled "문제" and numbered, marks
// T0 to T4 in turn and then shows its answer, over eight bounds within its selector interval;
// together the problems' bounds are exactly the scene's subtitle cues, one line per board step.
inline void expectProblemBoards(unsigned scene, int first) {
    const auto selector = SceneText::number[scene];
    ASSERT_TRUE(selector && selector->isSelector());
    EXPECT_EQ(selector->type, (std::vector<int>{0, 1, 2, 3, 4}));
    ASSERT_EQ(selector->frame.size(), 6u);
    EXPECT_EQ(selector->frame.front(), first);
    EXPECT_EQ(selector->frame.back(), SceneText::text[scene].back());
    ASSERT_EQ(SceneText::wenti.size(), 5u);
    std::set<int> bounds;
    for (std::size_t p = 0; p < 5; ++p) {
        SCOPED_TRACE("problem " + std::to_string(p + 1));
        const auto& problem = *SceneText::wenti[p];
        EXPECT_EQ(problem.title, "문제");
        EXPECT_EQ(problem.num, std::to_string(p + 1));
        EXPECT_EQ(problem.type, (std::vector<int>{-1, 0, 1, 2, 3, 4, 5, -1}));
        ASSERT_EQ(problem.frame.size(), 8u);
        EXPECT_EQ(problem.frame.front(), selector->frame[p]);
        EXPECT_EQ(problem.frame.back(), selector->frame[p + 1]);
        bounds.insert(problem.frame.begin(), problem.frame.end());
    }
    EXPECT_EQ(std::vector<int>(bounds.begin(), bounds.end()), SceneText::text[scene]);
}

// The letters of a cue list, counted: {"h", 2} ...
inline std::map<std::string, int> letters(const SceneZupanData& list) {
    std::map<std::string, int> n;
    for (const auto& cue : list.data) ++n[cue.letter];
    return n;
}

}  // namespace lessontables
