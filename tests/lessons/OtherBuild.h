#pragma once
// A second build of the same lesson, linked into a test beside the first build's SceneText: its
// table source is compiled with SceneText renamed, and otherBuild() hands its tables over.
#include <memory>
#include <optional>
#include <vector>

#include "src/SceneList.h"
#include "src/SceneTextData.h"
#include "src/SceneZupanData.h"

struct BuildTables {
    std::vector<std::vector<int>> text;
    std::vector<std::shared_ptr<SceneTextData>> number;
    std::vector<std::shared_ptr<SceneTextData>> wenti;
    std::vector<std::shared_ptr<SceneZupanData>> zupan;
    std::optional<std::vector<SceneEntry>> sceneList;
};

BuildTables otherBuild();
