#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "src/SceneList.h"
#include "src/SceneTextData.h"
#include "src/SceneZupanData.h"

// One lesson's cue tables, class-wide. Each lesson defines these members in its own table
// source; every segment module compiles that source in, so each segment has its own copy and
// its own run-time `index` state. Lists are indexed by scene number; entry 0 is empty, and an
// index past the end counts as empty.
class SceneText {
public:
    static std::vector<std::vector<int>> text;                     // subtitle cue frames
    static std::vector<std::shared_ptr<SceneTextData>> number;     // board or selector
    static std::vector<std::shared_ptr<SceneTextData>> wenti;      // the lesson's problems
    static std::vector<std::shared_ptr<SceneZupanData>> zupan;     // abacus cue lists
    static std::optional<std::vector<SceneEntry>> sceneList;       // none in the inline-list build

    // The scene list for the controller of scene `sceneName`; only scene "1" gets one.
    static std::optional<SceneList> datas(const std::string& sceneName);

    // Bounds-checked reads: nullptr or an empty list past the end.
    static const std::vector<int>* textAt(unsigned scene);
    static std::shared_ptr<SceneTextData> numberAt(unsigned scene);
    static std::shared_ptr<SceneTextData> wentiAt(unsigned index);
    static std::shared_ptr<SceneZupanData> zupanAt(unsigned scene);
};

// Sums the scene frame counts into a list, writing the total to the developer console.
SceneList makeSceneList(const std::vector<SceneEntry>& scenes);
