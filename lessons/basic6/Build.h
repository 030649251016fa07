#pragma once
#include <memory>
#include <vector>

#include "src/SceneTextData.h"
#include "src/SceneZupanData.h"

// What each build of the lesson gives its cue tables: scenes 2 to 10 (their subtitle cues, boards
// and abacus lists, nine entries each, scene 6's board and list empty), the problem scene's
// abacus list in the build's bead order, and the frames of the twelve scenes.
namespace basic6 {
std::vector<std::vector<int>> cues();
std::vector<std::shared_ptr<SceneTextData>> boards();
std::vector<std::shared_ptr<SceneZupanData>> lists();
std::shared_ptr<SceneZupanData> problemCues();
std::vector<int> frames();
}  // namespace basic6
