#pragma once
#include <string>
#include <vector>

// The lesson's scenes, as segment "1" reports them to the player. Entry k - 1 is segment k.
struct SceneEntry {
    std::string name;  // the segment's number as text
    int numFrames = 0;
    std::string help;  // the scene's title, shown in the seek bar's tooltip
};

struct SceneList {
    int totalFrames = 0;
    std::vector<SceneEntry> scenes;
};
